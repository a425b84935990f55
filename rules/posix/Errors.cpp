#include "rules/posix/Errors.h"

#include <cerrno>
#include <system_error>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"

namespace rules {

int codeForErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return kFileNotFound;
        // ELOOP is what O_NOFOLLOW gives for a symbolic link where a plain file must be.
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return kInvalidFilename;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        // A directory in the place of a file is refused the way Windows refuses it: access denied.
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return kAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return kDiskFull;
        // Past the process's file-size limit (SIGXFSZ is ignored during a save) or the file
        // system's largest file.
        case EFBIG:
            return kFileTooLarge;
        case ENOMEM:
            return kNotEnoughMemory;
        default:
            return kOtherErrorBase + err;
    }
}

void throwErrno(int err) {
    throw EInOutError(codeForErrno(err));
}

void throwFileError(const std::error_code& ec) {
    throwErrno(ec.value());
}

}  // namespace rules
