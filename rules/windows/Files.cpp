/*
 * Reads and writes files through Windows handles as the byte sources and sinks the line layer
 * works on, and opens an input only once it has proved to be a file on a disk. HandleSource and
 * HandleSink borrow their handle and never close it; InputFile owns the one it gets from
 * openPlainFile. System failures are thrown, so a read of 0 bytes means the end of the input.
 */
#include "rules/windows/Files.h"

#include <algorithm>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"
#include "rules/windows/Errors.h"
#include "rules/windows/Handle.h"

namespace rules {

namespace {

// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

}  // namespace

std::size_t HandleSource::read(char* buffer, std::size_t size) {
    DWORD got = 0;
    if (!::ReadFile(handle_, buffer, static_cast<DWORD>(std::min(size, kMaxChunk)), &got,
                    nullptr)) {
        const DWORD err = ::GetLastError();
        // A pipe whose writing end is closed fails with ERROR_BROKEN_PIPE: for the reader that is
        // the end of the data.
        if (err == ERROR_HANDLE_EOF || err == ERROR_BROKEN_PIPE) {
            return 0;
        }
        throwWindowsError(err);
    }
    return got;
}

void HandleSink::write(const char* data, std::size_t size) {
    // One call may take only part of the data: 3 GiB goes out in at least three calls, each moving
    // on by what was written.
    while (size > 0) {
        DWORD put = 0;
        if (!::WriteFile(handle_, data, static_cast<DWORD>(std::min(size, kMaxChunk)), &put,
                         nullptr)) {
            throwWindowsError(::GetLastError());
        }
        data += put;
        size -= put;
    }
}

namespace {

void requirePlainFile(HANDLE handle) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        throw EInOutError(kNotAPlainFile);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        throwWindowsError(::GetLastError());
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        throw EInOutError(kAccessDenied);
    }
}

}  // namespace

UniqueHandle openPlainFile(const std::filesystem::path& path) {
    UniqueHandle handle(::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        throwWindowsError(::GetLastError());
    }
    requirePlainFile(handle.get());
    return handle;
}

// release() passes the handle to this object, whose destructor closes it; if the open throws,
// there is nothing to close.
InputFile::InputFile(const std::filesystem::path& path)
    : handle_(reinterpret_cast<std::intptr_t>(openPlainFile(path).release())) {}

InputFile::~InputFile() {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
    return HandleSource(reinterpret_cast<HANDLE>(handle_)).read(buffer, size);
}

}  // namespace rules
