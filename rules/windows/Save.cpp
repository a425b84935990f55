#include <windows.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/Deadline.h"
#include "rules/internal/SystemFiles.h"
#include "rules/windows/Errors.h"
#include "rules/windows/Files.h"
#include "rules/windows/Handle.h"

namespace rules {

namespace {

// Whether a save is writing into the file at path: a save holds its copy open without delete
// sharing until the copy is renamed or removed. Anything else of that name (a user's file, a
// folder, a read-only file) can be opened for deletion, which is all this asks; it is not
// deleted.
bool heldBySave(const std::filesystem::path& path) {
    UniqueHandle probe(::CreateFileW(path.c_str(), DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !probe.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// The copy is the lock. It is created anew under the first copy name (copyName) that nothing
// has, and held open without delete sharing, so while a save runs any other save that comes to
// that name finds it held and waits. A name that something else has is passed over and never
// touched. A save that died leaves its copy unheld: it is passed over like any other file.
UniqueHandle createCopy(const std::filesystem::path& folder, Deadline& deadline) {
    for (;;) {
        bool held = false;
        for (int attempt = 0; attempt < kCopyNames && !held; ++attempt) {
            const std::filesystem::path path = folder / copyName(attempt);
            UniqueHandle copy(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (copy.valid()) {
                return copy;
            }
            const DWORD err = ::GetLastError();
            if (err == ERROR_ACCESS_DENIED) {
                if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
                    if (::GetLastError() == ERROR_FILE_NOT_FOUND) {
                        // Nothing has the name: the folder refuses new files.
                        throw EInOutError(kAccessDenied,
                                          "this user may not create files in the folder " +
                                              displayName(std::filesystem::absolute(folder)));
                    }
                    // A file marked for deletion keeps its name until its last handle closes:
                    // a save's copy, marked so while it is written and when it is removed.
                    held = true;
                    break;
                }
            } else if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) {
                throwWindowsError(err);
            }
            held = heldBySave(path);
        }
        if (!held) {
            throw EInOutError(kOtherErrorBase + ERROR_FILE_EXISTS,
                              "the folder already holds every name from " + copyName(0) + " to " +
                                  copyName(kCopyNames - 1));
        }
        if (!deadline.pause()) {
            throw EInOutError(kSaveInProgress);
        }
    }
}

// Whether the copy goes when its handle closes. Set through the copy's own handle, so that
// only this save's copy can go.
bool setDeleteOnClose(HANDLE copy, bool remove) {
    FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove)};
    return ::SetFileInformationByHandle(copy, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

void discard(HANDLE copy) {
    setDeleteOnClose(copy, true);
}

// Renames the copy through its own handle over the target: no other file of that name can be
// moved by mistake. Windows does not replace a file while another program has it open (Wine
// not even when it was opened for sharing deletion); a program that only reads it, loading it
// as a save of its own begins, lets go soon, so the rename is tried again within deadline.
void renameOver(HANDLE copy, const std::filesystem::path& target, Deadline& deadline) {
    const std::wstring name = std::filesystem::absolute(target).wstring();
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.data(), name.size() * sizeof(wchar_t));
    while (!::SetFileInformationByHandle(copy, FileRenameInfo, info,
                                         static_cast<DWORD>(buffer.size()))) {
        const DWORD err = ::GetLastError();
        if ((err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION) || !deadline.pause()) {
            throwWindowsError(err);
        }
    }
}

// A read-only file is not replaced; the other attributes (hidden, archive, ...) go to the copy.
void takeAttributes(HANDLE input, HANDLE copy) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(input, &info)) {
        throwWindowsError(::GetLastError());
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        throw EInOutError(kAccessDenied);
    }
    FILE_BASIC_INFO basic{};
    basic.FileAttributes =
        info.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (basic.FileAttributes != 0) {
        ::SetFileInformationByHandle(copy, FileBasicInfo, &basic, sizeof basic);
    }
}

}  // namespace

struct SaveTransaction::Impl {
    Impl(const std::filesystem::path& target, std::chrono::milliseconds wait)
        : deadline(wait),
          target(target),
          copy(createCopy(
              target.has_parent_path() ? target.parent_path() : std::filesystem::path("."),
              deadline)),
          sink(copy.get()) {
        // The copy is marked for deletion while it is written, so that a process ended any way
        // at all (Ctrl+C, a closed console, the task manager) leaves none: the system removes
        // it with the last handle. commit() takes the mark off just before the rename.
        discard(copy.get());
        try {
            input = openPlainFile(target);
            takeAttributes(input.get(), copy.get());
        } catch (...) {
            discard(copy.get());
            throw;
        }
        source = std::make_unique<HandleSource>(input.get());
    }
    ~Impl() {
        if (!committed) {
            discard(copy.get());
        }
    }

    Deadline deadline;
    std::filesystem::path target;
    UniqueHandle copy;
    HandleSink sink;
    UniqueHandle input;
    std::unique_ptr<HandleSource> source;
    bool committed = false;
};

SaveTransaction::SaveTransaction(const std::filesystem::path& target,
                                 std::chrono::milliseconds wait)
    : impl_(std::make_unique<Impl>(target, wait)) {}

SaveTransaction::~SaveTransaction() = default;

ByteSource& SaveTransaction::input() {
    return *impl_->source;
}

ByteSink& SaveTransaction::output() {
    return impl_->sink;
}

// The new backup is made complete under a name of its own and only then takes the old one's
// place: a backup that cannot be made must not cost the one there is.
void SaveTransaction::keepBackup(const std::filesystem::path& backup) {
    constexpr int kNewBackupNames = 100;
    for (int attempt = 0; attempt < kNewBackupNames; ++attempt) {
        std::filesystem::path made = backup;
        made += attempt == 0 ? L".new" : L".new" + std::to_wstring(attempt + 1);
        if (!::CreateHardLinkW(made.c_str(), impl_->target.c_str(), nullptr) &&
            !::CopyFileW(impl_->target.c_str(), made.c_str(), TRUE)) {
            const DWORD err = ::GetLastError();
            if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) {
                continue;
            }
            // Not a name somebody else has: what the copy left of itself is ours.
            ::DeleteFileW(made.c_str());
            throwWindowsError(err);
        }
        if (!::MoveFileExW(made.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            const DWORD err = ::GetLastError();
            ::DeleteFileW(made.c_str());
            // A folder in the backup's place gives a bare "access denied".
            const DWORD attributes = ::GetFileAttributesW(backup.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                throwBackupIsAFolder(backup);
            }
            throwWindowsError(err);
        }
        return;
    }
    throwWindowsError(ERROR_FILE_EXISTS);
}

unsigned SaveTransaction::otherLinks() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!impl_->input.valid() || !::GetFileInformationByHandle(impl_->input.get(), &info) ||
        info.nNumberOfLinks < 2) {
        return 0;
    }
    return static_cast<unsigned>(info.nNumberOfLinks - 1);
}

void SaveTransaction::commit() {
    if (!::FlushFileBuffers(impl_->copy.get())) {
        throwWindowsError(::GetLastError());
    }
    // Windows does not replace a file that is open, not even by this process.
    impl_->input.reset();
    // A file marked for deletion cannot be renamed. Should the process end from here to the
    // rename, the complete copy is left, as on any system.
    if (!setDeleteOnClose(impl_->copy.get(), false)) {
        throwWindowsError(::GetLastError());
    }
    renameOver(impl_->copy.get(), impl_->target, impl_->deadline);
    impl_->committed = true;
}

}  // namespace rules
