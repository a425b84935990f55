#include "PeakMemory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "rules/Rules.h"

namespace rules::bench {

long PeakKibOfSave(const std::filesystem::path& dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // exec, not just fork: a forked child would start with the parent's pages mapped.
        const std::string dirText = dir.string();
        ::execl("/proc/self/exe", "rules_bench", kSaveChildFlag, dirText.c_str(),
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

int RunSaveChild(const std::filesystem::path& dir) {
    try {
        BuildCatalogue();
        SaveRules(dir);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
        return 1;
    }
}

}  // namespace rules::bench
