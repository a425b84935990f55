// File descriptors as the line layer's sources and sinks, and the plain-file check.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>

#include "rules/internal/TextFile.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

class FdSource final : public ByteSource {
  public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t read(char* buffer, std::size_t size) override;

  private:
    int fd_;
};

class FdSink final : public ByteSink {
  public:
    explicit FdSink(int fd) : fd_(fd) {}
    void write(const char* data, std::size_t size) override;

  private:
    int fd_;
};

// Raises the file error for anything but a plain file: a folder is refused as access denied,
// a FIFO, device or socket as "Not a plain file".
void requirePlainFile(const struct stat& st);

// Opens a plain file with access (O_RDONLY, O_RDWR) and describes it in st. Opening never
// blocks (a FIFO would wait for a writer) and the type is checked on the open descriptor.
UniqueFd openPlainFile(const std::filesystem::path& path, int access, struct stat& st);

}  // namespace rules
