// The editor's start against a bare Qt main window's: each run spawns the probe on the
// offscreen platform and measures, from just before the spawn, the time until the window has
// painted once, and the process's peak resident memory. The three windows (bare, one label and
// one button, the editor) take turns, round after round, so that a machine busy with something
// else slows all three alike; the figures are medians over the rounds.
//   start_bench [rounds]   (21 rounds by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Run {
    double ms;
    double cpuMs;  // user and system time of the whole probe, steadier on a busy machine
    double peakKiB;
};

double ms(const timeval& t) {
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

Run spawnProbe(const char* mode, const std::string& dir) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(START_PROBE, START_PROBE, mode, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char buffer[64] = {};
    ssize_t got = 0;
    for (ssize_t n; (n = read(out[0], buffer + got, sizeof buffer - 1 - size_t(got))) > 0;) {
        got += n;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got == 0) {
        throw std::runtime_error(std::string("the probe failed in mode ") + mode);
    }
    return {double(std::atoll(buffer) - start) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime),
            double(usage.ru_maxrss)};
}

// A working folder with the example rules file, as the editor is started in.
std::string makeWorkDir() {
    char name[] = "/tmp/krvn-start-XXXXXX";
    if (!mkdtemp(name)) {
        throw std::runtime_error("mkdtemp failed");
    }
    std::filesystem::copy_file(KRVN_EXAMPLES "/Rules.txt", std::string(name) + "/Rules.txt");
    return name;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Window {
    const char* mode;
    const char* name;
    std::vector<double> ms, cpuMs, peakKiB;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string dir = makeWorkDir();
    std::array<Window, 3> windows{{{"bare", "bare window", {}, {}, {}},
                                   {"text", "label and button", {}, {}, {}},
                                   {"editor", "editor", {}, {}, {}}}};
    // One start of each before measuring: the first start of a program reads its files from
    // disk, the later ones from the page cache.
    for (Window& w : windows) {
        spawnProbe(w.mode, dir);
    }
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another window, so none always follows the same one.
        for (std::size_t i = 0; i < windows.size(); ++i) {
            Window& w = windows[(i + std::size_t(round)) % windows.size()];
            const Run run = spawnProbe(w.mode, dir);
            w.ms.push_back(run.ms);
            w.cpuMs.push_back(run.cpuMs);
            w.peakKiB.push_back(run.peakKiB);
        }
    }
    std::filesystem::remove_all(dir);

    const Window& bare = windows[0];
    std::printf("medians of %d interleaved rounds, offscreen platform\n", rounds);
    std::printf("%-18s %12s %8s %10s %8s %12s %8s\n", "window", "first paint", "/ bare", "cpu",
                "/ bare", "peak memory", "/ bare");
    for (const Window& w : windows) {
        std::printf("%-18s %9.1f ms %7.2fx %7.1f ms %7.2fx %8.0f KiB %7.2fx\n", w.name,
                    median(w.ms), median(w.ms) / median(bare.ms), median(w.cpuMs),
                    median(w.cpuMs) / median(bare.cpuMs), median(w.peakKiB),
                    median(w.peakKiB) / median(bare.peakKiB));
    }
    // The ratio per round, editor over the bare window of the same round: what the load of
    // the machine changes the least.
    std::vector<double> perRound;
    for (int round = 0; round < rounds; ++round) {
        perRound.push_back(windows[2].ms[std::size_t(round)] / bare.ms[std::size_t(round)]);
    }
    std::printf("editor / bare window, median of the rounds' ratios: %.2fx (target 1.6x)\n",
                median(perRound));
    return 0;
}
