// The sink of a save's copy: each stretch of bytes written is handed to the disk at once, so
// that the fsync at the end waits for little more than the last stretch instead of the whole
// file. Only a hint to the system: the fsync stays what makes the copy safe. The cached pages
// of the file being replaced are let go as the save passes them, on the writing thread: the
// file is read once, and a large one would otherwise be held twice in memory, old and new,
// and its pages all freed at once, on the caller's time, when the copy takes its place.
#pragma once

#include <sys/types.h>

#include "rules/posix/Files.h"

namespace rules {

class WritebackSink final : public ByteSink {
  public:
    // original: the file the copy replaces, read from its start; -1 for none.
    explicit WritebackSink(int fd, int original = -1) : fd_(fd), original_(original), out_(fd) {}
    void write(const char* data, std::size_t size) override;

  private:
    int fd_;
    int original_;
    FdSink out_;
    off_t written_ = 0;
    off_t handedOn_ = 0;  // the bytes before are on their way to the disk
    off_t letGo_ = 0;     // the original's pages before are let go
};

}  // namespace rules
