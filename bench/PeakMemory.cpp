/*
 * Starts this same executable again and takes one decimal number back through a pipe that replaces
 * the child's standard output. runChild does the work in that child and ends by printing what
 * ownPeakKib reads from the kernel. Nothing else in the child may print to standard output before
 * that number, or the parent would parse the wrong text.
 */
#include "PeakMemory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/Rules.h"

namespace rules::bench {

long ownPeakKib() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        // Matches only the peak's line: "VmHWM:    5120 kB" gives 5120, as a blank in the format
        // takes any run of blanks.
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kib;
}

long peakKibOf(const char* mode, const std::filesystem::path& dir) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // exec, not just fork: a forked child would start with the parent's pages mapped.
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        const std::string dirText = dir.string();
        ::execl("/proc/self/exe", "rules_bench", kChildFlag, mode, dirText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char text[64] = {};
    std::size_t got = 0;
    // Reads to the end of the pipe, as the number may come in pieces; the last byte stays zero to
    // end the text for strtol.
    for (ssize_t n;
         got < sizeof text - 1 && (n = ::read(out[0], text + got, sizeof text - 1 - got)) > 0;) {
        got += std::size_t(n);
    }
    ::close(out[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::strtol(text, nullptr, 10);
}

int runChild(const std::string& mode, const std::filesystem::path& dir) {
    try {
        BuildCatalogue();
        LoadRules(dir);
        if (mode == kSave) {
            // Every value rewritten, so that the save does more than copy.
            for (TUnit& unit : CurrentUnits) {
                unit.Cost += "0";
            }
            SaveRules(dir);
        }
        // Read after the work, and still counts memory freed by then, because the kernel keeps the
        // highest value.
        std::printf("%ld\n", ownPeakKib());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s failed: %s\n", mode.c_str(), e.what());
        return 1;
    }
}

}  // namespace rules::bench
