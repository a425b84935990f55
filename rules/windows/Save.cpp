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

// The copy is the lock. It is created anew and held open without delete sharing, so while a
// save runs no other save can create or remove it: they wait. A copy that can be deleted is
// held by nobody, left by a save that died.
UniqueHandle createCopy(const std::filesystem::path& path, Deadline& deadline) {
    for (;;) {
        UniqueHandle copy(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (copy.valid()) {
            return copy;
        }
        DWORD err = ::GetLastError();
        if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) {
            throwWindowsError(err);
        }
        if (::DeleteFileW(path.c_str())) {
            continue;
        }
        err = ::GetLastError();
        if (err == ERROR_FILE_NOT_FOUND) {
            continue;
        }
        // Held by a running save, or being deleted by one; a folder or a read-only file of
        // that name is no save's copy and stays where it is.
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        const bool foreign = attributes != INVALID_FILE_ATTRIBUTES &&
                             (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
        if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) || foreign) {
            throwWindowsError(err);
        }
        if (!deadline.pause()) {
            throw EInOutError(kSaveInProgress);
        }
    }
}

// Removes the copy through its own handle, so that only this save's copy can go.
void discard(HANDLE copy) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    ::SetFileInformationByHandle(copy, FileDispositionInfo, &disposition, sizeof disposition);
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
    Impl(const std::filesystem::path& target, const std::string& copyName,
         std::chrono::milliseconds wait)
        : deadline(wait),
          target(target),
          copy(createCopy(
              (target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")) /
                  copyName,
              deadline)),
          sink(copy.get()) {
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

SaveTransaction::SaveTransaction(const std::filesystem::path& target, const std::string& copyName,
                                 std::chrono::milliseconds wait)
    : impl_(std::make_unique<Impl>(target, copyName, wait)) {}

SaveTransaction::~SaveTransaction() = default;

ByteSource& SaveTransaction::input() {
    return *impl_->source;
}

ByteSink& SaveTransaction::output() {
    return impl_->sink;
}

void SaveTransaction::keepBackup(const std::filesystem::path& backup) {
    if (!::DeleteFileW(backup.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        throwWindowsError(::GetLastError());
    }
    if (!::CreateHardLinkW(backup.c_str(), impl_->target.c_str(), nullptr) &&
        !::CopyFileW(impl_->target.c_str(), backup.c_str(), TRUE)) {
        throwWindowsError(::GetLastError());
    }
}

void SaveTransaction::commit() {
    if (!::FlushFileBuffers(impl_->copy.get())) {
        throwWindowsError(::GetLastError());
    }
    // Windows does not replace a file that is open, not even by this process.
    impl_->input.reset();
    renameOver(impl_->copy.get(), impl_->target, impl_->deadline);
    impl_->committed = true;
}

}  // namespace rules
