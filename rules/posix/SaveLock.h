// The rules file held for a save: open, a plain file, writable by this user, and locked against
// every other save of the same file until the save is over.
#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "rules/internal/Deadline.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

class LockedRulesFile {
  public:
    // Waits, within deadline, for a save of the file by another process to end, and then holds
    // the file as that save left it. The lock is advisory (flock) and goes with the descriptor,
    // so a save that crashes leaves nothing behind that blocks the next.
    LockedRulesFile(const std::filesystem::path& path, Deadline& deadline);

    int fd() const { return fd_.get(); }
    const struct stat& stat() const { return st_; }

  private:
    UniqueFd fd_;
    struct stat st_ {};
};

}  // namespace rules
