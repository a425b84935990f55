// What a save does about signals while it runs: a process ended by SIGINT, SIGTERM or SIGHUP
// leaves no copy behind, and a write past the file-size limit is an error to report, not the
// end of the process (SIGXFSZ).
#pragma once

#include <filesystem>

namespace rules {

// Marks a file for removal should the process be ended by SIGINT, SIGTERM or SIGHUP before
// the mark is taken off. Only signals whose handling is the default are taken over (a program
// that handles or ignores one keeps its choice); the handler removes every marked file, and the
// signal then ends the process as it would have. While any file is marked, SIGXFSZ is ignored,
// unless the program handles it, so that the write fails with EFBIG.
class RemoveOnSignal {
  public:
    RemoveOnSignal() = default;
    ~RemoveOnSignal() { release(); }
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

    // Marks path, in place of what was marked before.
    void mark(const std::filesystem::path& path);
    // Takes the mark off: the file was renamed or removed.
    void release();

  private:
    int slot_ = -1;
};

}  // namespace rules
