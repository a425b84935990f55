#include "rules/posix/AtomicReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/posix/Errors.h"
#include "rules/posix/FileAttributes.h"

namespace rules {

namespace {

// Whether path still names the file open as fd: a copy can be removed as stale between its
// creation and its locking.
bool names(const std::filesystem::path& path, int fd) {
    struct stat byPath {};
    struct stat byFd {};
    return ::lstat(path.c_str(), &byPath) == 0 && ::fstat(fd, &byFd) == 0 &&
           byPath.st_dev == byFd.st_dev && byPath.st_ino == byFd.st_ino;
}

// Removes what is at path when no save is using it. False when a running save holds it.
bool removeIfStale(const std::filesystem::path& path) {
    UniqueFd old(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (old.get() < 0) {
        // A symbolic link is never one of our copies; it may have been planted to redirect the
        // write, so it goes without being followed.
        if (errno == ELOOP && ::unlink(path.c_str()) == 0) {
            return true;
        }
        if (errno == ENOENT) {
            return true;
        }
        throwErrno(errno);
    }
    if (::flock(old.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK || errno == EINTR) {
            return false;
        }
        throwErrno(errno);
    }
    if (names(path, old.get()) && ::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throwErrno(errno);
    }
    return true;
}

UniqueFd createLocked(const std::filesystem::path& path, Deadline& deadline) {
    for (;;) {
        UniqueFd fd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() >= 0) {
            // Blocks only while another save looks at the new file as a possible stale one.
            if (::flock(fd.get(), LOCK_EX) != 0) {
                const int err = errno;
                ::unlink(path.c_str());
                throwErrno(err);
            }
            if (names(path, fd.get())) {
                return fd;
            }
            continue;
        }
        if (errno != EEXIST) {
            throwErrno(errno);
        }
        if (!removeIfStale(path) && !deadline.pause()) {
            throw EInOutError(kSaveInProgress);
        }
    }
}

void syncDirectoryIfPossible(const std::filesystem::path& directory) {
    UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

}  // namespace

AtomicReplacement::AtomicReplacement(const std::filesystem::path& target,
                                     const std::string& tempName, int originalFd,
                                     const struct stat& original, Deadline& deadline)
    : target_(target),
      directory_(target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")),
      temp_(directory_ / tempName),
      fd_(createLocked(temp_, deadline)),
      lock_(::dup(fd_.get())),
      sink_(fd_.get()) {
    // The destructor does not run for a constructor that throws.
    try {
        if (lock_.get() < 0) {
            throwErrno(errno);
        }
        copyAttributes(originalFd, original, fd_.get());
    } catch (...) {
        ::unlink(temp_.c_str());
        throw;
    }
    created_ = true;
}

AtomicReplacement::~AtomicReplacement() {
    fd_.reset();
    // Removed while still locked, so no other save takes it for its own.
    if (created_) {
        ::unlink(temp_.c_str());
    }
}

void AtomicReplacement::commit() {
    if (::fsync(fd_.get()) != 0) {
        throwErrno(errno);
    }
    // close() can report a delayed write error; it must not be lost.
    if (::close(fd_.release()) != 0) {
        throwErrno(errno);
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        throwErrno(errno);
    }
    created_ = false;
    syncDirectoryIfPossible(directory_);
}

}  // namespace rules
