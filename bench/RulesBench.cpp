// Loading and saving a ~100 MB rules file, each against the raw floor of the same I/O: a scan
// that reads every byte in the loader's 1 MiB reads and counts carriage returns, and a copy
// that reads every byte the same way and writes it to a new, synced file. Two files: the
// headline one of short lines, shaped like a real rules file, and one with many long lines.
// The four steps run side by side, one after the other on each file in every round, so that
// whatever else the machine does weighs on them alike; the ratios are medians over the rounds.
// Afterwards the peak memory of a load and of a save is printed for files of two sizes and for
// a file with one 300 MiB line.
//
//   rules_bench [--rounds N] [--mib M] [--no-memory]
#include <fcntl.h>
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

#include "LargeRulesFile.h"
#include "PeakMemory.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"
#include "rules/posix/Files.h"
#include "rules/posix/UniqueFd.h"

namespace fs = std::filesystem;

namespace {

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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The floor of any load: every byte read once and its carriage returns counted.
std::size_t scanBytes(const fs::path& file) {
    const rules::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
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
    return lines;
}

// The floor of any save: every byte read once and written once to a new file, synced.
void copyBytes(const fs::path& file) {
    const rules::UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    const fs::path copy = file.parent_path() / "copy.txt";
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

struct Case {
    const char* what;
    fs::path file;
    double loadTarget;
    rules::RulesDocument edited{};
    std::size_t lines = 0;
    std::vector<Sample> scan{}, load{}, copy{}, save{};

    // Every cost changed, so that each cost line of a catalogued section is rewritten, not
    // only copied.
    void prepareSave() {
        edited = rules::loadRulesFile(file);
        for (int unit = 0; unit < edited.unitCount(); ++unit) {
            edited.setValue(unit, rules::Field::Cost, edited.current(unit).Cost + "0");
        }
    }

    void runRound(bool keep) {
        const Sample s = timed([this] { lines = scanBytes(file); });
        const Sample l = timed([this] {
            const rules::RulesDocument document = rules::loadRulesFile(file);
        });
        const Sample c = timed([this] { copyBytes(file); });
        // Each save starts from the document as loaded: its file values are the old ones, so
        // every changed cost is written again.
        rules::RulesDocument document = edited;
        const Sample v = timed([&] { rules::saveRulesFile(file, document); });
        if (keep) {
            scan.push_back(s);
            load.push_back(l);
            copy.push_back(c);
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
        std::printf(" (target <= %.1fx) %s\n", target, ratio <= target ? "met" : "MISSED");
    }

    void print() const {
        std::printf("%s, %.1f MiB in %zu lines, %zu rounds:\n", what,
                    double(fs::file_size(file)) / kMiB, lines, scan.size());
        printStep("scan", scan);
        printStep("load", load);
        printStep("copy", copy);
        printStep("save", save);
        printRatio("load vs raw scan", load, scan, loadTarget, true);
        // No processor-time ratio for the save: the writeback that fsync waits for is charged
        // to whichever process happens to flush, which makes that figure swing widely.
        printRatio("save vs raw copy", save, copy, 1.5, false);
    }
};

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
    const std::string what = std::to_string(fs::file_size(dir / "Rules.txt") / kMiB) +
                             " MiB file of " + shape;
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
    Case cases[] = {{"short lines", root / "short" / "Rules.txt", 1.5},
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
