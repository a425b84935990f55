// The sink of a save's copy: each stretch of bytes written is handed to the disk at once, so
// that the fsync at the end waits for little more than the last stretch instead of the whole
// file. Only a hint to the system: the fsync stays what makes the copy safe.
#pragma once

#include <sys/types.h>

#include "rules/posix/Files.h"

namespace rules {

class WritebackSink final : public ByteSink {
  public:
    explicit WritebackSink(int fd) : fd_(fd), out_(fd) {}
    void write(const char* data, std::size_t size) override;

  private:
    int fd_;
    FdSink out_;
    off_t written_ = 0;
    off_t handedOn_ = 0;  // the bytes before are on their way to the disk
};

}  // namespace rules
