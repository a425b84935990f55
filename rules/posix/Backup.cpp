#include "rules/posix/Backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "rules/Errors.h"
#include "rules/posix/Errors.h"
#include "rules/posix/Files.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

namespace {

void copyContent(int fd, const std::filesystem::path& backup) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        throwErrno(errno);
    }
    UniqueFd out(::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        st.st_mode & 0777));
    if (out.get() < 0) {
        throwErrno(errno);
    }
    FdSink sink(out.get());
    const auto buffer = std::make_unique_for_overwrite<char[]>(kFileBufferSize);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer.get(), kFileBufferSize, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throwErrno(errno);
        }
        if (n == 0) {
            break;
        }
        sink.write(buffer.get(), static_cast<std::size_t>(n));
        at += n;
    }
    if (::fsync(out.get()) != 0 || ::close(out.release()) != 0) {
        throwErrno(errno);
    }
}

}  // namespace

void keepBackup(const std::filesystem::path& file, int fd, const std::filesystem::path& backup) {
    // A link of that name goes, not the file it points to.
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        throwErrno(errno);
    }
    if (::link(file.c_str(), backup.c_str()) == 0) {
        return;
    }
    if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != EOPNOTSUPP) {
        throwErrno(errno);
    }
    try {
        copyContent(fd, backup);
    } catch (...) {
        ::unlink(backup.c_str());
        throw;
    }
}

}  // namespace rules
