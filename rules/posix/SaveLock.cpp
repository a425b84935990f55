#include "rules/posix/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/posix/Errors.h"
#include "rules/posix/Files.h"

namespace rules {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void waitForLock(int fd, Deadline& deadline) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            throwErrno(errno);
        }
        if (!deadline.pause()) {
            throw EInOutError(kSaveInProgress);
        }
    }
}

}  // namespace

LockedRulesFile::LockedRulesFile(const std::filesystem::path& path, Deadline& deadline) {
    for (;;) {
        // Opened for writing, though only read: a file its user may not write is not replaced
        // either, even where the folder would allow the rename.
        UniqueFd fd = openPlainFile(path, O_RDWR, st_);
        // A file that nobody may write is read-only, as a file with the read-only attribute
        // is elsewhere: not even the administrator's save replaces it.
        if ((st_.st_mode & 0222) == 0) {
            throwErrno(EACCES);
        }
        waitForLock(fd.get(), deadline);
        // The save we waited for put a new file in place; the lock is on the old one, so take
        // the new one as it left it.
        struct stat now {};
        if (::stat(path.c_str(), &now) == 0 && sameFile(now, st_)) {
            fd_ = std::move(fd);
            return;
        }
    }
}

}  // namespace rules
