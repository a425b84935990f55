// Replacing a file so that a reader always finds either the old or the complete new content:
// the new content goes into a copy beside the target, is synced, and is renamed over the
// target in one step.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "rules/posix/Files.h"
#include "rules/posix/SignalGuard.h"
#include "rules/posix/UniqueFd.h"
#include "rules/posix/WritebackSink.h"

namespace rules {

class AtomicReplacement {
  public:
    // Creates the copy in the target's folder under the first of the copy names (copyName)
    // that nothing has, exclusively, with the attributes of the original (open as originalFd,
    // described by original). Whatever already has one of those names is left alone.
    AtomicReplacement(const std::filesystem::path& target, int originalFd,
                      const struct stat& original);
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
    // Before fd_, whose creation marks the copy in it.
    RemoveOnSignal removeOnSignal_;
    UniqueFd fd_;
    WritebackSink sink_;
    bool created_ = false;
};

// Creates a new file in directory under the first of the names that nothing has, exclusively,
// and gives back its descriptor; path is set to it. The file is marked for removal on the
// ending signals (mark). Names already taken are passed over untouched.
UniqueFd createExclusive(const std::filesystem::path& directory,
                         const std::function<std::string(int)>& name, int names, mode_t mode,
                         std::filesystem::path& path, RemoveOnSignal& mark);

// The folder a file lies in, "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file);

}  // namespace rules
