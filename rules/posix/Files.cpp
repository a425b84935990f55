/*
 * Reads and writes descriptors in full view of interrupted and partial calls, and opens paths only
 * if they lead to regular files. FdSource and FdSink borrow their descriptor and never close it,
 * while InputFile owns the one openPlainFile gives it and reads through a temporary FdSource.
 */
#include "rules/posix/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"
#include "rules/posix/Errors.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

std::size_t FdSource::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) {
            // Zero means end of file; a count below size is passed on as it is, not topped up.
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            throwErrno(errno);
        }
    }
}

void FdSink::write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno(errno);
        }
        // A write may take only part: if 4 of 10 bytes went out, the next round sends the
        // remaining 6.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void requirePlainFile(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        throwErrno(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        throw EInOutError(kNotAPlainFile);
    }
}

UniqueFd openPlainFile(const std::filesystem::path& path, int access, struct stat& st) {
    // Refused before opening where possible: opening some devices already does something.
    if (::stat(path.c_str(), &st) == 0) {
        requirePlainFile(st);
    }
    UniqueFd fd(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 && errno == ELOOP) {
        throw EInOutError(kInvalidFilename, displayName(path) +
                                                " is a symbolic link that leads round in a "
                                                "circle and reaches no file");
    }
    if (fd.get() < 0 && errno == EROFS) {
        throw EInOutError(kAccessDenied,
                          displayName(path) + " is on a file system mounted read-only");
    }
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        throwErrno(errno);
    }
    // The path may have come to name something else since the first check, so the opened file
    // itself decides.
    requirePlainFile(st);
    return fd;
}

InputFile::InputFile(const std::filesystem::path& path) : handle_(-1) {
    struct stat st {};
    // release() hands the descriptor to handle_; otherwise the temporary UniqueFd would close it
    // at the end of this statement.
    handle_ = openPlainFile(path, O_RDONLY, st).release();
}

InputFile::~InputFile() {
    ::close(static_cast<int>(handle_));
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
    return FdSource(static_cast<int>(handle_)).read(buffer, size);
}

}  // namespace rules
