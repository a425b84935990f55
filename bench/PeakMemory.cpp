#include "PeakMemory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "rules/Rules.h"

namespace rules::bench {

long peakKibOf(const char* mode, const std::filesystem::path& dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // exec, not just fork: a forked child would start with the parent's pages mapped.
        const std::string dirText = dir.string();
        ::execl("/proc/self/exe", "rules_bench", kChildFlag, mode, dirText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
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
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s failed: %s\n", mode.c_str(), e.what());
        return 1;
    }
}

}  // namespace rules::bench
