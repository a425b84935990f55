// Every krvn-rules command on a rules file of about 1 GB of short lines, with its time and peak
// memory, beside the floors it is held to: a raw scan of the file (read and its CRs counted) for
// the commands that only read, and a raw copy of it with fsync for those that write. Targets:
// peak memory at most 32 MB for every command; set and apply within 1.5 times the copy (the
// medians of several turns of each); check within 1.5 times the scan, and diff within 1.5 times
// the scan of its two files. The other commands, which have no time target, are shown against
// the scan too. The commands that only read run once each.
//
// Run by hand: cli_large_file_bench [KRVN_RULES] [SIZE_MIB]. The file goes into a temporary
// folder that is removed afterwards; it needs about twice SIZE_MIB of disk.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LargeRulesFile.h"
#include "Median.h"
#include "rules/Rules.h"

namespace fs = std::filesystem;

namespace {

using rules::bench::median;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ownCpuSeconds() {
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    return cpuSeconds(self);
}

// The time a step took, and the processor time it used: the disk under an fsync is shared with
// other programs and its time varies much from run to run; the processor time less.
struct Took {
    double seconds = 0;
    double cpu = 0;
};

// Times work in this process.
template <class Work>
Took timed(Work work) {
    const double cpu = ownCpuSeconds();
    const Clock::time_point start = Clock::now();
    work();
    return {secondsSince(start), ownCpuSeconds() - cpu};
}

void fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

// read() through a buffer of 1 MiB, each CR counted with memchr, whose speed does not hang on
// this program's compiler flags.
void rawScan(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        fail(file.string());
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    std::size_t crs = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        const char* at = buffer.data();
        const char* const end = at + got;
        while ((at = static_cast<const char*>(std::memchr(at, '\r', std::size_t(end - at))))) {
            ++crs;
            ++at;
        }
    }
    ::close(fd);
    if (crs == 0) {
        std::printf("(no CR in %s)\n", file.c_str());
    }
}

// What a save does at the least: the file read and written to a new file, synced. The copy
// goes after the timing, as rules_bench's does.
void rawCopy(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) {
        fail("copy");
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    for (ssize_t got; (got = ::read(in, buffer.data(), buffer.size())) > 0;) {
        if (::write(out, buffer.data(), std::size_t(got)) != got) {
            fail("write");
        }
    }
    if (::fsync(out) != 0) {
        fail("fsync");
    }
    ::close(in);
    ::close(out);
}

struct Run {
    Took took;
    long peakKib = 0;
    int exit = 0;
};

// The program run as a user runs it, its output thrown away. The peak is the child's own:
// this program holds a few MiB at most, which is what the kernel reports at the least.
Run runProgram(const std::vector<std::string>& args) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {{secondsSince(start), cpuSeconds(usage)},
            usage.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Each of the two is measured after a sync, so that neither waits for what an earlier write left
// to the disk. With rounds, the two take turns that many times and their medians are held to
// each other: a copy with fsync varies much from one run to the next with what the disk does,
// and one run of each may catch the floor on a slow turn as well as on a fast one. The command
// hears the round, for a value that differs from the one before.
// Whether a command has a time target, or is only shown against a floor.
enum class Target { Time, None };

void report(const char* name, Target target, const std::function<Run(int)>& command,
            const char* floorName, const std::function<void()>& floor,
            const std::function<void()>& after = {}, int rounds = 1) {
    std::vector<double> floorSeconds, floorCpu, seconds, cpu;
    Run run;
    for (int round = 0; round < rounds; ++round) {
        ::sync();
        const Took least = timed(floor);
        if (after) {
            after();
        }
        ::sync();
        run = command(round);
        floorSeconds.push_back(least.seconds);
        floorCpu.push_back(least.cpu);
        seconds.push_back(run.took.seconds);
        cpu.push_back(run.took.cpu);
    }
    const double ratio = median(seconds) / median(floorSeconds);
    std::string turns;
    if (rounds > 1) {
        const auto [fastest, slowest] =
            std::minmax_element(floorSeconds.begin(), floorSeconds.end());
        char text[96];
        std::snprintf(text, sizeof text, " | medians of %d turns, %s %.2f-%.2f s", rounds,
                      floorName, *fastest, *slowest);
        turns = text;
    }
    std::printf(
        "%-26s %6.2f s (cpu %5.2f s) %6.1f MiB exit %d | %s %5.2f s (cpu %5.2f s): %.2fx "
        "(cpu %.2fx) %s | memory %s%s\n",
        name, median(seconds), median(cpu), double(run.peakKib) / 1024.0, run.exit, floorName,
        median(floorSeconds), median(floorCpu), ratio, median(cpu) / median(floorCpu),
        target == Target::None ? "(no target)"
        : ratio <= 1.5         ? "met"
                               : "MISSED",
        run.peakKib <= 32 * 1024 ? "met" : "MISSED", turns.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : KRVN_RULES_EXE;
    const std::uint64_t mib = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1024;
    std::string pattern = (fs::temp_directory_path() / "cli-large-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("mkdtemp");
    }
    const fs::path dir = pattern;
    const fs::path file = dir / "Rules.txt";
    const fs::path other = dir / "Other.txt";
    rules::bench::writeShortLineRulesFile(file, mib << 20);
    std::printf("%s on a rules file of %.1f MiB of short lines\n", program.c_str(),
                double(fs::file_size(file)) / (1 << 20));

    // Two units that the file has, and values that differ from any it holds, another in each
    // round.
    const std::string unit = rules::qualifiedName(0);
    const std::string second = rules::qualifiedName(1);
    const fs::path changes = dir / "changes.csv";
    const auto writeChanges = [&](int round) {
        std::ofstream(changes) << "unit,cost,buildtime\n"
                               << second << "," << 1234 + round << "," << 567 + round << "\n";
    };
    writeChanges(0);

    // The floors vary from run to run with what else the machine and its disk do (an fsync
    // most): each command is held to a floor measured right before it.
    const auto scan = [&] { rawScan(file); };
    const auto scanBoth = [&] { rawScan(file), rawScan(other); };
    const auto copy = [&] { rawCopy(file, dir / "Copy.txt"); };
    const auto noCopy = [&] { fs::remove(dir / "Copy.txt"); };
    rawCopy(file, other);
    const std::string path = file.string();
    const auto krvnRules = [&](std::vector<std::string> args) {
        args.insert(args.begin(), program);
        return [args](int) { return runProgram(args); };
    };
    constexpr int kWriteRounds = 5;
    report("list", Target::None, krvnRules({"list", path, "--format", "csv"}), "scan", scan);
    report("get", Target::None, krvnRules({"get", path, unit}), "scan", scan);
    report("check", Target::Time, krvnRules({"check", path}), "scan", scan);
    // diff reads two files: its floor is the scan of both.
    report("diff", Target::Time, krvnRules({"diff", path, other.string()}), "scan x2", scanBoth);
    report("convert-line-ends -n", Target::None, krvnRules({"convert-line-ends", "-n", path}),
           "scan", scan);
    // The dry run first: after apply there would be nothing left to change.
    // A dry run writes nothing: it reads the file twice, once to check and once for the diff.
    report("apply -n", Target::None, krvnRules({"apply", "-n", path, changes.string()}), "scan",
           scan);
    report(
        "set", Target::Time,
        [&](int round) {
            return runProgram({program, "set", path, unit, "cost=" + std::to_string(1111 + round)});
        },
        "copy", copy, noCopy, kWriteRounds);
    report(
        "apply", Target::Time,
        [&](int round) {
            writeChanges(round);
            return runProgram({program, "apply", path, changes.string()});
        },
        "copy", copy, noCopy, kWriteRounds);
    report("diff after the changes", Target::Time, krvnRules({"diff", path, other.string()}),
           "scan x2", scanBoth);
    fs::remove_all(dir);
    return 0;
}
