// Windows handles as the line layer's sources and sinks, and the checked open of a plain file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>

#include "rules/internal/TextFile.h"
#include "rules/windows/Handle.h"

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

// Opens path for reading, sharing everything: reading must not stop another program from
// writing or replacing the file. Raises the file error for anything but a file on a disk: a
// folder is refused as access denied, a pipe, device or console as "Not a plain file".
UniqueHandle openPlainFile(const std::filesystem::path& path);

}  // namespace rules
