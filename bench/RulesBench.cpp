// Loading and saving a ~100 MB rules file, each against the raw floor of the same I/O: a scan
// that reads every byte and counts carriage returns, and a copy that reads every byte and
// writes it to a new, synced file. Afterwards the ratios, and the peak memory of a load and of
// a save for files of two sizes and for a file with one 300 MiB line, are printed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "LargeRulesFile.h"
#include "PeakMemory.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"
#include "rules/posix/Files.h"
#include "rules/posix/UniqueFd.h"

namespace fs = std::filesystem;
using rules::bench::writeLargeRulesFile;

namespace {

constexpr std::uint64_t kMiB = 1 << 20;
fs::path gDir;
std::map<std::string, double> gBest;  // seconds

double cpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void keepBest(const std::string& name, double seconds) {
    auto [it, fresh] = gBest.emplace(name, seconds);
    it->second = std::min(it->second, seconds);
}

// Times each iteration by hand and keeps the fastest, the figure least disturbed by others
// using the machine. Processor time is kept as well: on a busy machine it is the steadier of
// the two.
template <class Body>
void timed(benchmark::State& state, const std::string& name, Body body) {
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        keepBest(name, took.count());
        keepBest(name + " cpu", cpuSeconds() - cpuStart);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(fs::file_size(gDir / "Rules.txt")));
}

// The floor of any load: every byte read once and its carriage returns counted.
void scanBytes() {
    const rules::UniqueFd fd(::open((gDir / "Rules.txt").c_str(), O_RDONLY | O_CLOEXEC));
    const auto buffer = std::make_unique_for_overwrite<char[]>(rules::kFileBufferSize);
    std::size_t lines = 0;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.get(), rules::kFileBufferSize);
        if (n <= 0) {
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            lines += buffer[std::size_t(i)] == '\r';
        }
    }
    benchmark::DoNotOptimize(lines);
}

// The floor of any save: every byte read once and written once to a new file, synced.
void copyBytes() {
    const rules::UniqueFd in(::open((gDir / "Rules.txt").c_str(), O_RDONLY | O_CLOEXEC));
    const fs::path copy = gDir / "copy.txt";
    const rules::UniqueFd out(::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const auto buffer = std::make_unique_for_overwrite<char[]>(rules::kFileBufferSize);
    rules::FdSink sink(out.get());
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.get(), rules::kFileBufferSize);
        if (n <= 0) {
            break;
        }
        sink.write(buffer.get(), std::size_t(n));
    }
    ::fsync(out.get());
    fs::remove(copy);
}

void BM_ScanBytesBaseline(benchmark::State& state) {
    timed(state, "scan", scanBytes);
}

void BM_LoadRules(benchmark::State& state) {
    timed(state, "load", [] {
        rules::BuildCatalogue();
        rules::LoadRules(gDir);
    });
}

void BM_CopyBytesBaseline(benchmark::State& state) {
    timed(state, "copy", copyBytes);
}

void BM_SaveRules(benchmark::State& state) {
    rules::BuildCatalogue();
    rules::LoadRules(gDir);
    // Every value changed, so that each value line is rewritten, not only copied.
    for (rules::TUnit& unit : rules::CurrentUnits) {
        unit.Cost += "0";
    }
    timed(state, "save", [] {
        rules::FileUnits.assign(rules::FileUnits.size(), rules::TUnit{});
        rules::SaveRules(gDir);
    });
}

BENCHMARK(BM_ScanBytesBaseline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRules)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBytesBaseline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRules)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void printRatio(const std::string& what, const std::string& measured, const std::string& baseline,
                const char* clock, double target) {
    const double m = gBest[measured + clock];
    const double b = gBest[baseline + clock];
    std::printf("%s%s: %.3f s / %.3f s = %.2fx (target <= %.1fx) %s\n", what.c_str(), clock, m, b,
                m / b, target, m / b <= target ? "met" : "MISSED");
}

void printPeakMemory(const char* what, const fs::path& dir) {
    for (const char* mode : {rules::bench::kLoad, rules::bench::kSave}) {
        const long kib = rules::bench::peakKibOf(mode, dir);
        std::printf("%s peak memory, %s: %.1f MiB%s\n", mode, what, double(kib) / 1024,
                    kib < 128 * 1024 ? "" : " (over 128 MiB)");
    }
}

void printPeakMemory(std::uint64_t mib) {
    const fs::path dir = gDir / ("peak" + std::to_string(mib));
    fs::create_directory(dir);
    writeLargeRulesFile(dir / "Rules.txt", mib * kMiB);
    const std::string what = std::to_string(fs::file_size(dir / "Rules.txt") / kMiB) + " MiB file";
    printPeakMemory(what.c_str(), dir);
    fs::remove_all(dir);
}

// One line of 300 MiB between catalogued sections: lines are passed on in pieces.
void printPeakMemoryOfALongLine() {
    const fs::path dir = gDir / "long-line";
    fs::create_directory(dir);
    writeLargeRulesFile(dir / "Rules.txt", 4 * kMiB, 300 * kMiB);
    printPeakMemory("one 300 MiB line", dir);
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == rules::bench::kChildFlag) {
        return rules::bench::runChild(argv[2], argv[3]);
    }
    std::string pattern = (fs::temp_directory_path() / "rules-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    gDir = pattern;
    rules::BuildCatalogue();
    writeLargeRulesFile(gDir / "Rules.txt", 100 * kMiB);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A filtered run (--benchmark_filter) measures only what it names.
    if (gBest.size() == 8) {
        printRatio("load vs raw scan", "load", "scan", "", 2.0);
        printRatio("load vs raw scan", "load", "scan", " cpu", 2.0);
        // No processor-time ratio for the save: the writeback that fsync waits for is charged
        // to whichever process happens to flush, which makes that figure swing widely.
        printRatio("save vs raw copy", "save", "copy", "", 1.5);
        fs::remove(gDir / "Rules.txt");
        printPeakMemory(20);
        printPeakMemory(200);
        printPeakMemoryOfALongLine();
    }
    fs::remove_all(gDir);
    return 0;
}
