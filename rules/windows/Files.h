// Windows handles as the line layer's sources and sinks, and the plain-file check.
#pragma once

#include <windows.h>

#include <cstddef>

#include "rules/TextFile.h"

namespace rules {

class HandleSource final : public ByteSource {
  public:
    explicit HandleSource(HANDLE handle) : handle_(handle) {}
    std::size_t read(char* buffer, std::size_t size) override;

  private:
    HANDLE handle_;
};

class HandleSink final : public ByteSink {
  public:
    explicit HandleSink(HANDLE handle) : handle_(handle) {}
    void write(const char* data, std::size_t size) override;

  private:
    HANDLE handle_;
};

// Raises the file error for anything but a file on a disk: a folder is refused as access
// denied, a pipe, device or console as "Not a plain file".
void requirePlainFile(HANDLE handle);

}  // namespace rules
