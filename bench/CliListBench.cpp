// krvn-rules list on a ~100 MB rules file against the library's load of the same file, which
// is what list is built on. list runs as its own process, as a user runs it, with its output
// thrown away; so its figure includes starting the program. The target: within 1.2 times.
// The load is timed twice: inside this process, and in a small program of its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "LargeRulesFile.h"
#include "rules/Rules.h"

namespace fs = std::filesystem;

namespace {

fs::path gFile;
std::map<std::string, double> gBest;  // seconds

void KeepBest(const std::string& name, double seconds) {
    auto [it, fresh] = gBest.emplace(name, seconds);
    it->second = std::min(it->second, seconds);
}

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

double CpuSeconds() {
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    return Seconds(self.ru_utime) + Seconds(self.ru_stime);
}

// Runs a program on the rules file and returns its processor time; exits the benchmark if it
// fails.
double RunProgram(const char* program, bool list) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        if (list) {
            ::execl(program, program, "list", gFile.c_str(), "--format", "csv",
                    static_cast<char*>(nullptr));
        } else {
            ::execl(program, program, gFile.c_str(), static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Load and list take turns, so that both see the same share of a machine that others use too;
// the fastest of each is kept.
void BM_ListAgainstLoad(benchmark::State& state) {
    for (auto _ : state) {
        double cpu = CpuSeconds();
        auto start = std::chrono::steady_clock::now();
        const rules::RulesDocument loaded = rules::loadRulesFile(gFile);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        KeepBest("load", took.count());
        KeepBest("load cpu", CpuSeconds() - cpu);
        double total = took.count();

        start = std::chrono::steady_clock::now();
        cpu = RunProgram(KRVN_RULES_EXE, true);
        took = std::chrono::steady_clock::now() - start;
        KeepBest("list", took.count());
        KeepBest("list cpu", cpu);
        total += took.count();

        start = std::chrono::steady_clock::now();
        cpu = RunProgram(LOAD_PROBE, false);
        took = std::chrono::steady_clock::now() - start;
        KeepBest("probe", took.count());
        KeepBest("probe cpu", cpu);
        state.SetIterationTime(total + took.count());
    }
}

BENCHMARK(BM_ListAgainstLoad)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* baseline, const char* clock) {
    const double list = gBest[std::string("list") + clock];
    const double load = gBest[std::string(baseline) + clock];
    std::printf("list vs %s%s: %.3f s / %.3f s = %.2fx (target <= 1.2x) %s\n", baseline, clock,
                list, load, list / load, list / load <= 1.2 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "cli-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    gFile = dir / "Rules.txt";
    rules::bench::writeLongLineRulesFile(gFile, std::uint64_t{100} << 20);
    std::printf("rules file: %.1f MiB\n", double(fs::file_size(gFile)) / (1 << 20));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // "load" is the library's load inside this process; "probe" the same load in a program of
    // its own, which pays for starting a process as list does.
    if (gBest.size() == 6) {
        PrintRatio("load", "");
        PrintRatio("load", " cpu");
        PrintRatio("probe", "");
        PrintRatio("probe", " cpu");
    }
    fs::remove_all(dir);
    return 0;
}
