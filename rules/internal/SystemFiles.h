// The operating system under the rules library: reading a rules file and the steps of a save.
// One implementation for POSIX systems (posix/) and one for Windows (windows/); no
// other file of the library calls the system.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "rules/internal/TextFile.h"

namespace rules {

// A plain file open for reading from its start. Opening never blocks, and anything but a
// plain file is refused: a folder as access denied, a FIFO, device or socket as "Not a plain
// file".
class InputFile final : public ByteSource {
  public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;

  private:
    std::intptr_t handle_;
};

// One save of a rules file: the file taken for reading and a copy beside it to write into.
// Other saves of the file wait until this one is over (within wait, else "File is being saved
// by another program"), so it reads what the one before it wrote. Until commit(), the rules file
// is untouched; the destructor removes a copy that was not committed.
class SaveTransaction {
  public:
    SaveTransaction(const std::filesystem::path& target, const std::string& copyName,
                    std::chrono::milliseconds wait);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    ByteSource& input();
    ByteSink& output();
    // Keeps the rules file as it was under the name backup, replacing an older one: a hard link
    // where the file system has them, else a copy.
    void keepBackup(const std::filesystem::path& backup);
    // Puts the complete copy in the place of the rules file in one step. Once that step is
    // done the save has happened; nothing after it is reported as a failure.
    void commit();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// Raises the file error for a failure reported through std::filesystem.
[[noreturn]] void throwFileError(const std::error_code& ec);

}  // namespace rules
