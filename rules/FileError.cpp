#include "rules/FileError.h"

#include <cerrno>
#include <string>

#include "rules/Rules.h"

namespace rules {

namespace {

std::string TextForCode(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        case kNotAPlainFile:
            return "Not a plain file";
        case kSaveInProgress:
            return "File is being saved by another program";
        default:
            return "I/O error " + std::to_string(code);
    }
}

}  // namespace

EInOutError::EInOutError(int code) : std::runtime_error(TextForCode(code)), ErrorCode(code) {}

int CodeForErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return 2;
        // ELOOP is what O_NOFOLLOW gives for a symbolic link where a plain file must be.
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        // A directory in the place of a file is refused the way Windows refuses it: access denied.
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return 5;
        case ENOSPC:
        case EDQUOT:
            return 101;
        default:
            return kOtherErrnoBase + err;
    }
}

void ThrowErrno(int err) {
    throw EInOutError(CodeForErrno(err));
}

}  // namespace rules
