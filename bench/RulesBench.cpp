// Loading and saving a ~100 MB rules file, each against the raw floor of the same I/O: a scan
// that reads every byte in the loader's 1 MiB reads and counts carriage returns, and a copy
// that reads every byte the same way and writes it to a new, synced file; beside them the plain
// read of every byte, not looked at, the limit of any load, and the copy that hands each
// megabyte to the disk as it is written, as the save does (IoFloors.h). Two files: the
// headline one of short lines, shaped like a real rules file, and one with many long lines.
// The steps run side by side, one after the other on each file in every round, so that
// whatever else the machine does weighs on them alike; the ratios are medians over the rounds.
// Afterwards the peak memory of a load and of a save is printed for files of two sizes and for
// a file with one 300 MiB line.
//
//   rules_bench [--rounds N] [--mib M] [--no-memory]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IoFloors.h"
#include "LargeRulesFile.h"
#include "Median.h"
#include "PeakMemory.h"
#include "rules/Rules.h"

namespace fs = std::filesystem;

namespace {

using rules::bench::median;

constexpr std::uint64_t kMiB = 1 << 20;

struct Sample {
    double wall = 0;  // seconds
    double cpu = 0;   // processor seconds of this process
};

double cpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

Sample timed(const std::function<void()>& body) {
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), cpuSeconds() - cpuStart};
}

struct Case {
    const char* what;
    fs::path file;
    double loadTarget;
    rules::RulesDocument edited{};
    std::size_t lines = 0;
    std::vector<Sample> read{}, scan{}, load{}, copy{}, handedOn{}, save{};

    // Every cost changed, so that each cost line of a catalogued section is rewritten, not
    // only copied.
    void prepareSave() {
        edited = rules::loadRulesFile(file);
        for (int unit = 0; unit < edited.unitCount(); ++unit) {
            edited.setValue(unit, rules::Field::Cost, edited.current(unit).Cost + "0");
        }
    }

    void runRound(bool keep) {
        const Sample r = timed([this] { rules::bench::readBytes(file); });
        const Sample s = timed([this] { lines = rules::bench::scanBytes(file); });
        const Sample l =
            timed([this] { const rules::RulesDocument document = rules::loadRulesFile(file); });
        const Sample c = timed([this] { rules::bench::copyBytes(file); });
        const Sample h = timed([this] { rules::bench::copyBytes(file, true); });
        // Each save starts from the document as loaded: its file values are the old ones, so
        // every changed cost is written again.
        rules::RulesDocument document = edited;
        const Sample v = timed([&] { rules::saveRulesFile(file, document); });
        if (keep) {
            read.push_back(r);
            scan.push_back(s);
            load.push_back(l);
            copy.push_back(c);
            handedOn.push_back(h);
            save.push_back(v);
        }
    }

    void printStep(const char* name, const std::vector<Sample>& samples) const {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (const Sample& s : samples) {
            wall.push_back(s.wall);
            cpu.push_back(s.cpu);
        }
        const double bytes = double(fs::file_size(file));
        const double best = *std::min_element(wall.begin(), wall.end());
        std::printf("  %-5s median %7.1f ms (cpu %7.1f ms), best %7.1f ms = %5.2f GB/s\n", name,
                    median(wall) * 1e3, median(cpu) * 1e3, best * 1e3, bytes / best * 1e-9);
    }

    // The median of each round's own ratio, and the ratio of the best times.
    static void printRatio(const char* what, const std::vector<Sample>& measured,
                           const std::vector<Sample>& floor, double target, bool withCpu) {
        std::vector<double> wall;
        std::vector<double> cpu;
        double bestMeasured = measured[0].wall;
        double bestFloor = floor[0].wall;
        for (std::size_t i = 0; i < measured.size(); ++i) {
            wall.push_back(measured[i].wall / floor[i].wall);
            cpu.push_back(measured[i].cpu / floor[i].cpu);
            bestMeasured = std::min(bestMeasured, measured[i].wall);
            bestFloor = std::min(bestFloor, floor[i].wall);
        }
        const double ratio = median(wall);
        std::printf("  %s: %.2fx median of rounds, %.2fx best against best", what, ratio,
                    bestMeasured / bestFloor);
        if (withCpu) {
            std::printf(", cpu %.2fx", median(cpu));
        }
        if (target > 0) {
            std::printf(" (target <= %.1fx) %s", target, ratio <= target ? "met" : "MISSED");
        }
        std::printf("\n");
    }

    void print() const {
        std::printf("%s, %.1f MiB in %zu lines, %zu rounds:\n", what,
                    double(fs::file_size(file)) / kMiB, lines, scan.size());
        printStep("read", read);
        printStep("scan", scan);
        printStep("load", load);
        printStep("copy", copy);
        printStep("copy*", handedOn);
        printStep("save", save);
        printRatio("load vs raw scan", load, scan, loadTarget, true);
        printRatio("load vs plain read", load, read, 0, true);
        // No processor-time ratio for the save: the writeback that fsync waits for is charged
        // to whichever process happens to flush, which makes that figure swing widely.
        printRatio("save vs raw copy", save, copy, 1.5, false);
        printRatio("save vs copy* (handed to the disk as written)", save, handedOn, 0, false);
    }
};

// What the figures depend on beyond the code: the library is built as the build type says and
// picks its line scan by what the processor has; the floors are built alike in every build.
void printBuild() {
    const std::string buildType = KRVN_BUILD_TYPE;
    std::printf("build type %s, %s; line scan with %s; floors built for %s\n",
                buildType.empty() ? "none" : buildType.c_str(), __VERSION__,
                __builtin_cpu_supports("avx2") ? "AVX2" : "SSE2",
                rules::bench::floorsBuild().c_str());
}

void printPeakMemory(const std::string& what, const fs::path& dir) {
    for (const char* mode : {rules::bench::kLoad, rules::bench::kSave}) {
        const long kib = rules::bench::peakKibOf(mode, dir);
        std::printf("%s peak memory, %s: %.1f MiB%s\n", mode, what.c_str(), double(kib) / 1024,
                    kib < 128 * 1024 ? "" : " (over 128 MiB)");
    }
    std::fflush(stdout);
}

template <class Write>
void printPeakMemory(const fs::path& dir, const char* shape, Write write) {
    fs::create_directory(dir);
    write(dir / "Rules.txt");
    const std::string what =
        std::to_string(fs::file_size(dir / "Rules.txt") / kMiB) + " MiB file of " + shape;
    printPeakMemory(what, dir);
    fs::remove_all(dir);
}

void printPeakMemory(const fs::path& root) {
    using rules::bench::writeLongLineRulesFile;
    using rules::bench::writeShortLineRulesFile;
    for (const std::uint64_t mib : {20, 200}) {
        printPeakMemory(root / "peak", "short lines",
                        [mib](const fs::path& file) { writeShortLineRulesFile(file, mib * kMiB); });
    }
    printPeakMemory(root / "peak", "long lines",
                    [](const fs::path& file) { writeLongLineRulesFile(file, 200 * kMiB); });
    // One line of 300 MiB between catalogued sections: lines are passed on in pieces.
    fs::create_directory(root / "long-line");
    writeLongLineRulesFile(root / "long-line" / "Rules.txt", 4 * kMiB, 300 * kMiB);
    printPeakMemory("one 300 MiB line", root / "long-line");
    fs::remove_all(root / "long-line");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == rules::bench::kChildFlag) {
        return rules::bench::runChild(argv[2], argv[3]);
    }
    int rounds = 7;
    std::uint64_t mib = 100;
    bool memory = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--mib" && i + 1 < argc) {
            mib = std::uint64_t(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--no-memory") {
            memory = false;
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--mib M] [--no-memory]\n", argv[0]);
            return 2;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "rules-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    rules::BuildCatalogue();
    printBuild();
    Case cases[] = {{"short lines", root / "short" / "Rules.txt", 2.0},
                    {"long lines", root / "long" / "Rules.txt", 1.0}};
    fs::create_directory(root / "short");
    fs::create_directory(root / "long");
    rules::bench::writeShortLineRulesFile(cases[0].file, mib * kMiB);
    rules::bench::writeLongLineRulesFile(cases[1].file, mib * kMiB);

    for (Case& c : cases) {
        c.prepareSave();
    }
    // A first round that is not kept brings the files into the page cache and gives them the
    // content every later save writes again.
    for (int round = 0; round <= rounds; ++round) {
        for (Case& c : cases) {
            c.runRound(round > 0);
        }
    }
    for (const Case& c : cases) {
        c.print();
    }
    std::fflush(stdout);
    fs::remove_all(root / "short");
    fs::remove_all(root / "long");
    if (memory) {
        printPeakMemory(root);
    }
    fs::remove_all(root);
    return 0;
}
