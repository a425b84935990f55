#include "rules/posix/Backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "rules/FileError.h"
#include "rules/posix/Errors.h"
#include "rules/posix/Files.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

namespace {

void CopyContent(int fd, const std::filesystem::path& backup) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ThrowErrno(errno);
    }
    UniqueFd out(::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        st.st_mode & 0777));
    if (out.Get() < 0) {
        ThrowErrno(errno);
    }
    FdSink sink(out.Get());
    const auto buffer = std::make_unique_for_overwrite<char[]>(kFileBufferSize);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer.get(), kFileBufferSize, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ThrowErrno(errno);
        }
        if (n == 0) {
            break;
        }
        sink.Write(buffer.get(), static_cast<std::size_t>(n));
        at += n;
    }
    if (::fsync(out.Get()) != 0 || ::close(out.Release()) != 0) {
        ThrowErrno(errno);
    }
}

}  // namespace

void KeepBackup(const std::filesystem::path& file, int fd, const std::filesystem::path& backup) {
    // A link of that name goes, not the file it points to.
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        ThrowErrno(errno);
    }
    if (::link(file.c_str(), backup.c_str()) == 0) {
        return;
    }
    if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != EOPNOTSUPP) {
        ThrowErrno(errno);
    }
    try {
        CopyContent(fd, backup);
    } catch (...) {
        ::unlink(backup.c_str());
        throw;
    }
}

}  // namespace rules
