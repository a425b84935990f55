// Replacing a file so that a reader always finds either the old or the complete new content:
// the new content goes into a copy beside the target, is synced, and is renamed over the
// target in one step.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "rules/internal/Deadline.h"
#include "rules/posix/Files.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

class AtomicReplacement {
  public:
    // Creates the copy tempName in the target's folder, exclusively, with the attributes of the
    // original (open as originalFd, described by original). Every copy is locked by its maker
    // until it is renamed or removed; a copy found unlocked was left by a save that died and
    // is removed, one found locked belongs to a save still running and is waited for, within
    // deadline. A symbolic link of that name is removed, never written through.
    AtomicReplacement(const std::filesystem::path& target, const std::string& tempName,
                      int originalFd, const struct stat& original, Deadline& deadline);
    // Removes the copy unless commit() succeeded.
    ~AtomicReplacement();
    AtomicReplacement(const AtomicReplacement&) = delete;
    AtomicReplacement& operator=(const AtomicReplacement&) = delete;

    ByteSink& sink() { return sink_; }
    // Syncs and closes the copy and renames it over the target. Once the rename is done the
    // save has happened; syncing the folder afterwards is done where the folder can be opened,
    // and its failure is not reported.
    void commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path directory_;
    std::filesystem::path temp_;
    UniqueFd fd_;
    // The same open file as fd_, keeping the copy's lock after fd_ is closed for its result.
    UniqueFd lock_;
    FdSink sink_;
    bool created_ = false;
};

}  // namespace rules
