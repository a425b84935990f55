// Loading and saving a ~100 MB rules file, each against a baseline that does the same I/O
// without any matching: reading all lines with the same reader, and copying all lines with
// the same reader and writer through the same synced temporary file and rename. Afterwards the
// ratios and the save's peak memory for files of two sizes are printed.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "LargeRulesFile.h"
#include "PeakMemory.h"
#include "rules/AtomicReplacement.h"
#include "rules/Rules.h"
#include "rules/RulesFile.h"
#include "rules/TextFile.h"

namespace fs = std::filesystem;
using rules::bench::WriteLargeRulesFile;

namespace {

constexpr std::uint64_t kMiB = 1 << 20;
fs::path gDir;
std::map<std::string, double> gBest;  // seconds

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void KeepBest(const std::string& name, double seconds) {
    auto [it, fresh] = gBest.emplace(name, seconds);
    it->second = std::min(it->second, seconds);
}

// Times each iteration by hand and keeps the fastest, the figure least disturbed by others
// using the machine. Processor time is kept as well: on a busy machine it is the steadier of
// the two.
template <class Body>
void Timed(benchmark::State& state, const std::string& name, Body body) {
    for (auto _ : state) {
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        KeepBest(name, took.count());
        KeepBest(name + " cpu", CpuSeconds() - cpuStart);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(fs::file_size(gDir / "Rules.txt")));
}

void ReadLines() {
    const rules::UniqueFd fd = rules::OpenForReading(gDir / "Rules.txt");
    rules::FdSource source(fd.Get());
    rules::LineReader in(source);
    std::string line;
    std::size_t count = 0;
    while (!in.Eof()) {
        in.ReadLine(line);
        ++count;
    }
    benchmark::DoNotOptimize(count);
}

void CopyLines() {
    const fs::path target = gDir / "Rules.txt";
    const rules::UniqueFd fd = rules::OpenForReading(target);
    struct stat st {};
    ::fstat(fd.Get(), &st);
    rules::AtomicReplacement output(target, "Rules2.txt", st.st_mode & 07777);
    rules::FdSource source(fd.Get());
    rules::LineReader in(source);
    rules::LineWriter out(output.Sink());
    std::string line;
    while (!in.Eof()) {
        in.ReadLine(line);
        out.WriteLine(line);
    }
    out.Flush();
    output.Commit();
}

void BM_ReadLinesBaseline(benchmark::State& state) {
    Timed(state, "read", ReadLines);
}

void BM_LoadRules(benchmark::State& state) {
    Timed(state, "load", [] {
        rules::BuildCatalogue();
        rules::LoadRules(gDir);
    });
}

void BM_CopyLinesBaseline(benchmark::State& state) {
    Timed(state, "copy", CopyLines);
}

void BM_SaveRules(benchmark::State& state) {
    rules::BuildCatalogue();
    rules::LoadRules(gDir);
    Timed(state, "save", [] { rules::SaveRules(gDir); });
}

BENCHMARK(BM_ReadLinesBaseline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRules)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLinesBaseline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRules)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void PrintRatio(const std::string& what, const std::string& measured, const std::string& baseline,
                const char* clock, double target) {
    const double m = gBest[measured + clock];
    const double b = gBest[baseline + clock];
    std::printf("%s%s: %.3f s / %.3f s = %.2fx (target <= %.1fx) %s\n", what.c_str(), clock, m, b,
                m / b, target, m / b <= target ? "met" : "MISSED");
}

void PrintPeakMemory(std::uint64_t mib) {
    const fs::path dir = gDir / ("peak" + std::to_string(mib));
    fs::create_directory(dir);
    WriteLargeRulesFile(dir / "Rules.txt", mib * kMiB);
    const long kib = rules::bench::PeakKibOfSave(dir);
    std::printf("save peak memory, %llu MiB file: %.1f MiB%s\n",
                static_cast<unsigned long long>(fs::file_size(dir / "Rules.txt") / kMiB),
                double(kib) / 1024, kib < 32 * 1024 ? "" : " (over 32 MiB)");
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == rules::bench::kSaveChildFlag) {
        return rules::bench::RunSaveChild(argv[2]);
    }
    std::string pattern = (fs::temp_directory_path() / "rules-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    gDir = pattern;
    rules::BuildCatalogue();
    WriteLargeRulesFile(gDir / "Rules.txt", 100 * kMiB);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A filtered run (--benchmark_filter) measures only what it names.
    if (gBest.size() == 8) {
        PrintRatio("load vs read lines", "load", "read", "", 1.3);
        PrintRatio("load vs read lines", "load", "read", " cpu", 1.3);
        // No processor-time ratio for the save: the writeback that fsync waits for is charged
        // to whichever process happens to flush, which makes that figure swing widely.
        PrintRatio("save vs copy lines", "save", "copy", "", 1.5);
        fs::remove(gDir / "Rules.txt");
        PrintPeakMemory(20);
        PrintPeakMemory(200);
    }
    fs::remove_all(gDir);
    return 0;
}
