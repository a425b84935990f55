// Replacing a file so that a reader always finds either the old or the complete new content:
// the new content goes into a temporary file beside the target, is synced, and is renamed over
// the target in one step.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "rules/TextFile.h"
#include "rules/UniqueFd.h"

namespace rules {

class AtomicReplacement {
  public:
    // Creates tempName in the target's directory afresh, with the permission bits in mode. A
    // file or symbolic link already there is removed first and never written through.
    AtomicReplacement(const std::filesystem::path& target, const std::string& tempName,
                      mode_t mode);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicReplacement();
    AtomicReplacement(const AtomicReplacement&) = delete;
    AtomicReplacement& operator=(const AtomicReplacement&) = delete;

    ByteSink& Sink() { return sink_; }
    // Syncs and closes the temporary file, renames it over the target and syncs the directory.
    void Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path directory_;
    std::filesystem::path temp_;
    UniqueFd fd_;
    FdSink sink_;
    bool created_ = false;
};

}  // namespace rules
