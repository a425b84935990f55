// Every krvn-rules command on a rules file of about 1 GB of short lines, one run each, with its
// time and peak memory, beside the floors it is held to: a raw scan of the file (read and its
// CRs counted) for the commands that only read, and a raw copy of it with fsync for those that
// write. Targets: peak memory at most 32 MB for every command; set and apply within 1.5 times
// the copy; check within 1.5 times the scan, and diff within 1.5 times the scan of its two files.
//
// Run by hand: cli_large_file_bench [KRVN_RULES] [SIZE_MIB]. The file goes into a temporary
// folder that is removed afterwards; it needs about twice SIZE_MIB of disk.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LargeRulesFile.h"
#include "rules/Rules.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

// read() through a buffer of 1 MiB, each CR counted with memchr, whose speed does not hang on
// this program's compiler flags.
double rawScan(const fs::path& file) {
    const Clock::time_point start = Clock::now();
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
    const double took = secondsSince(start);
    if (crs == 0) {
        std::printf("(no CR in %s)\n", file.c_str());
    }
    return took;
}

// What a save does at the least: the file read and written to a new file, synced, renamed.
double rawCopy(const fs::path& from, const fs::path& to) {
    const Clock::time_point start = Clock::now();
    const int in = ::open(from.c_str(), O_RDONLY);
    const fs::path temporary = fs::path(to) += ".new";
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    fs::rename(temporary, to);
    return secondsSince(start);
}

struct Run {
    double seconds = 0;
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
    return {secondsSince(start), usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void report(const char* name, const Run& run, const char* floorName, double floor) {
    std::printf("%-34s %7.2f s %8.1f MiB  exit %d", name, run.seconds, double(run.peakKib) / 1024.0,
                run.exit);
    if (floor > 0) {
        const double ratio = run.seconds / floor;
        std::printf("  %.2fx the %s of %.2f s (target <= 1.5x) %s", ratio, floorName, floor,
                    ratio <= 1.5 ? "met" : "MISSED");
    }
    std::printf("  memory %s\n", run.peakKib <= 32 * 1024 ? "met" : "MISSED");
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

    // Two units that the file has, and values that differ from any it holds.
    const std::string unit = rules::qualifiedName(0);
    const std::string second = rules::qualifiedName(1);
    const fs::path changes = dir / "changes.csv";
    std::ofstream(changes) << "unit,cost,buildtime\n" << second << ",1234,567\n";

    // The floors vary from run to run with what else the machine and its disk do (an fsync
    // most): each command is held to a floor measured right before it.
    const auto scan = [&] { return rawScan(file); };
    const auto scanBoth = [&] { return rawScan(file) + rawScan(other); };
    const auto copy = [&] { return rawCopy(file, dir / "Copy.txt"); };
    rawCopy(file, other);
    const std::string path = file.string();
    report("list", runProgram({program, "list", path, "--format", "csv"}), "scan", scan());
    report("get", runProgram({program, "get", path, unit}), "scan", scan());
    report("check", runProgram({program, "check", path}), "scan", scan());
    // diff reads two files: its floor is the scan of both.
    report("diff", runProgram({program, "diff", path, other.string()}), "scan of both", scanBoth());
    report("convert-line-ends -n", runProgram({program, "convert-line-ends", "-n", path}), "scan",
           scan());
    // The dry run first: after apply there would be nothing left to change.
    report("apply -n", runProgram({program, "apply", "-n", path, changes.string()}), "copy",
           copy());
    report("set", runProgram({program, "set", path, unit, "cost=1111"}), "copy", copy());
    report("apply", runProgram({program, "apply", path, changes.string()}), "copy", copy());
    report("diff (after the changes)", runProgram({program, "diff", path, other.string()}),
           "scan of both", scanBoth());
    fs::remove_all(dir);
    return 0;
}
