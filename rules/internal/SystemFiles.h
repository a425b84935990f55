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
#include <string_view>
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

// The names a save gives its temporary copy in the rules file's folder, tried in this order:
// "Rules2.txt", "Rules2-2.txt", "Rules2-3.txt", ... up to kCopyNames of them. Each is created
// exclusively, so a name that anything already has, a user's own "Rules2.txt" or another
// save's copy, is passed over and that file is never opened, replaced or removed.
inline constexpr int kCopyNames = 1000;
std::string copyName(int attempt);
// Whether a save may give its copy this name, compared without regard to case as a Windows
// file system compares names.
bool isCopyName(std::string_view name);

// One save of a rules file: the file taken for reading and a copy beside it to write into.
// Other saves of the file wait until this one is over (within wait, else "File is being saved
// by another program"), so it reads what the one before it wrote. Until commit(), the rules file
// is untouched; the destructor removes the copy when it was not committed, and so does the end
// of the process by SIGINT, SIGTERM or SIGHUP on POSIX, and any end of it on Windows. While it
// lasts, a write past the process's file-size limit fails with kFileTooLarge rather than ending the
// process.
class SaveTransaction {
  public:
    SaveTransaction(const std::filesystem::path& target, std::chrono::milliseconds wait);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    ByteSource& input();
    ByteSink& output();
    // Keeps the rules file as it was under the name backup: a hard link where the file system
    // has them, else a copy. An older backup of that name is replaced only by a complete new
    // one; when the new one cannot be made, the older one stays.
    void keepBackup(const std::filesystem::path& backup);
    // How many names the rules file has besides its own (hard links), which keep the old
    // content once the copy takes the file's place.
    unsigned otherLinks() const;
    // Puts the complete copy in the place of the rules file in one step. Once that step is
    // done the save has happened; nothing after it is reported as a failure.
    void commit();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// Raises the file error for a failure reported through std::filesystem.
[[noreturn]] void throwFileError(const std::error_code& ec);

// Raises the error of a backup whose name a folder has. Neither system puts a file in a
// folder's place, and their bare "access denied" names neither the backup nor the folder.
[[noreturn]] void throwBackupIsAFolder(const std::filesystem::path& backup);

}  // namespace rules
