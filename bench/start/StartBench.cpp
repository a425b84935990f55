// The editor's start against a bare Qt main window's: each iteration spawns the probe on the
// offscreen platform and measures, from just before the spawn, the time until the window has
// painted once (manual time), and the process's peak resident memory. The two ratios the
// editor is held to (time and memory, editor over bare) are printed at the end, with the
// same ratios for a second yardstick, a window that draws one label and one button: the part
// of the editor's cost that any window with text pays.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

struct Totals {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakKiB = 0;
    int runs = 0;
};

Totals editorTotals;
Totals bareTotals;
Totals textTotals;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Run {
    double seconds;
    double cpuSeconds;  // user and system time of the whole probe, steadier on a busy machine
    long peakKiB;
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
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
    return {double(std::atoll(buffer) - start) / 1e9,
            seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

// A working folder with the example rules file, as the editor is started in.
const std::string& workDir() {
    static const std::string dir = [] {
        char name[] = "/tmp/krvn-start-XXXXXX";
        if (!mkdtemp(name)) {
            throw std::runtime_error("mkdtemp failed");
        }
        std::filesystem::copy_file(KRVN_EXAMPLES "/Rules.txt", std::string(name) + "/Rules.txt");
        return std::string(name);
    }();
    return dir;
}

void measure(benchmark::State& state, const char* mode, Totals& totals) {
    for (auto _ : state) {
        const Run run = spawnProbe(mode, workDir());
        state.SetIterationTime(run.seconds);
        totals.seconds += run.seconds;
        totals.cpuSeconds += run.cpuSeconds;
        totals.peakKiB += double(run.peakKiB);
        ++totals.runs;
    }
    state.counters["peak_KiB"] = totals.peakKiB / totals.runs;
    state.counters["cpu_ms"] = totals.cpuSeconds * 1000 / totals.runs;
}

void BM_StartBare(benchmark::State& state) {
    measure(state, "bare", bareTotals);
}
void BM_StartText(benchmark::State& state) {
    measure(state, "text", textTotals);
}
void BM_StartEditor(benchmark::State& state) {
    measure(state, "editor", editorTotals);
}

BENCHMARK(BM_StartBare)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartText)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartEditor)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void printRatios(const char* name, const Totals& over, const Totals& base) {
    if (over.runs == 0 || base.runs == 0) {
        return;
    }
    const auto mean = [](double sum, const Totals& t) { return sum / t.runs; };
    std::printf("%s: time %.2fx, cpu %.2fx, peak memory %.2fx\n", name,
                mean(over.seconds, over) / mean(base.seconds, base),
                mean(over.cpuSeconds, over) / mean(base.cpuSeconds, base),
                mean(over.peakKiB, over) / mean(base.peakKiB, base));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios("editor / bare window (targets: time and memory at most 1.5x)", editorTotals,
                bareTotals);
    printRatios("editor / window with a label and a button", editorTotals, textTotals);
    printRatios("window with a label and a button / bare window", textTotals, bareTotals);
    std::filesystem::remove_all(workDir());
    return 0;
}
