/*
 * Sorts Windows error codes and std::error_code values into the run-time codes that EInOutError
 * carries. Raw codes go through codeForWindowsError, while throwFileError first looks at the
 * category to learn which numbering a value belongs to.
 */
#include "rules/windows/Errors.h"

#include <cerrno>
#include <system_error>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"

namespace rules {

int codeForWindowsError(DWORD err) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return kFileNotFound;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return kInvalidFilename;
        case ERROR_TOO_MANY_OPEN_FILES:
            return kTooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return kAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return kDiskFull;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return kNotEnoughMemory;
        case ERROR_FILE_TOO_LARGE:
            return kFileTooLarge;
        default:
            // An unlisted code stays readable as an offset: 13 becomes kOtherErrorBase + 13.
            return kOtherErrorBase + static_cast<int>(err);
    }
}

void throwWindowsError(DWORD err) {
    throw EInOutError(codeForWindowsError(err));
}

// The standard library reports some failures with Windows codes and some with errno values.
void throwFileError(const std::error_code& ec) {
    // The same number means different things in the two numberings: 13 is ERROR_INVALID_DATA in
    // the system category but EACCES as an errno value, which must become kAccessDenied.
    if (ec.category() == std::system_category()) {
        throwWindowsError(static_cast<DWORD>(ec.value()));
    }
    switch (ec.value()) {
        case ENOENT:
        case ENOTDIR:
            throw EInOutError(kFileNotFound);
        case EACCES:
        case EPERM:
        case EISDIR:
            throw EInOutError(kAccessDenied);
        case ENAMETOOLONG:
        case EINVAL:
            throw EInOutError(kInvalidFilename);
        default:
            throw EInOutError(kOtherErrorBase + ec.value());
    }
}

}  // namespace rules
