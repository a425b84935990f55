// The editor's start against Qt's own cost for the same window: each run spawns the probe on
// the offscreen platform and measures, from just before the spawn, the time until the window
// has painted once, the instructions the probe ran in user space, and its peak resident memory.
// The yardstick is the equivalent window, the editor's widgets built by hand-written code with
// the same faces; a bare window and one with a label and a button show what any window and
// any text cost. The windows take turns, round after round, so that a machine busy with
// something else slows all alike; the figures are medians over the rounds.
//   start_bench [rounds]   (21 rounds by default)
#include <fcntl.h>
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

#include "../Median.h"

namespace {

using rules::bench::median;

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

// The instructions one start of the window runs to its first paint, all threads, counted by
// valgrind's callgrind: the same on every run, so one run says it, and on machines whose
// processor counters a virtual machine hides too. 0 where valgrind is not there.
double instructionsOf(const char* mode, const std::string& dir) {
    int err[2];
    if (pipe(err) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(err[0]);
        close(err[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execlp("valgrind", "valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
               START_PROBE, mode, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, std::size_t(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // "==123== Collected : 66012345"
    const std::size_t at = text.find("Collected : ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        return 0;
    }
    return std::atof(text.c_str() + at + 12);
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

struct Window {
    const char* mode;
    const char* name;
    std::vector<double> ms{}, cpuMs{}, peakKiB{};
    double instructions = 0;
};

// The median over the rounds of each round's ratio, measured over yardstick: what the load of
// the machine changes the least.
double medianRatio(const std::vector<double>& measured, const std::vector<double>& yardstick) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        ratios.push_back(yardstick[i] > 0 ? measured[i] / yardstick[i] : 0);
    }
    return median(ratios);
}

void printWindows(const std::array<Window, 4>& windows, int rounds) {
    const Window& bare = windows[0];
    std::printf("medians of %d interleaved rounds, offscreen platform\n", rounds);
    std::printf("%-18s %12s %8s %14s %8s %10s %12s %8s\n", "window", "first paint", "/ bare",
                "instructions", "/ bare", "cpu", "peak memory", "/ bare");
    for (const Window& w : windows) {
        std::printf("%-18s %9.1f ms %7.2fx %12.1f M %7.2fx %7.1f ms %8.0f KiB %7.2fx\n", w.name,
                    median(w.ms), median(w.ms) / median(bare.ms), w.instructions / 1e6,
                    w.instructions / bare.instructions, median(w.cpuMs), median(w.peakKiB),
                    median(w.peakKiB) / median(bare.peakKiB));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string dir = makeWorkDir();
    std::array<Window, 4> windows{{{"bare", "bare window"},
                                   {"text", "label and button"},
                                   {"equivalent", "equivalent"},
                                   {"editor", "editor"}}};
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
    for (Window& w : windows) {
        w.instructions = instructionsOf(w.mode, dir);
    }
    std::filesystem::remove_all(dir);

    printWindows(windows, rounds);
    const Window& bare = windows[0];
    const Window& equivalent = windows[2];
    const Window& editor = windows[3];
    const double time = medianRatio(editor.ms, equivalent.ms);
    const double instructions = editor.instructions / equivalent.instructions;
    std::printf(
        "editor / equivalent: %.2fx in time (median of the rounds' ratios), %.2fx in "
        "instructions (target <= 1.0x) %s\n",
        time, instructions, time <= 1.0 && instructions <= 1.0 ? "met" : "MISSED");
    std::printf("editor / bare window: %.2fx in time, %.2fx in instructions\n",
                medianRatio(editor.ms, bare.ms), editor.instructions / bare.instructions);
    return 0;
}
