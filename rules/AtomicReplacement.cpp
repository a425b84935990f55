#include "rules/AtomicReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rules/FileError.h"

namespace rules {

namespace {

UniqueFd CreateExclusive(const std::filesystem::path& path) {
    // A stale file of that name may be a link planted to redirect our write; remove it and
    // insist on creating a new file, never following a link.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        ThrowErrno(errno);
    }
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        ThrowErrno(errno);
    }
    return fd;
}

void SyncDirectory(const std::filesystem::path& directory) {
    UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        ThrowErrno(errno);
    }
}

}  // namespace

AtomicReplacement::AtomicReplacement(const std::filesystem::path& target,
                                     const std::string& tempName, mode_t mode)
    : target_(target),
      directory_(target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")),
      temp_(directory_ / tempName),
      fd_(CreateExclusive(temp_)),
      sink_(fd_.Get()) {
    created_ = true;
    // Set the bits explicitly: the mode given to open() is filtered by the umask.
    if (::fchmod(fd_.Get(), mode & 07777) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        created_ = false;
        ThrowErrno(err);
    }
}

AtomicReplacement::~AtomicReplacement() {
    fd_.Reset();
    if (created_) {
        ::unlink(temp_.c_str());
    }
}

void AtomicReplacement::Commit() {
    if (::fsync(fd_.Get()) != 0) {
        ThrowErrno(errno);
    }
    // close() can report a delayed write error; it must not be lost.
    if (::close(fd_.Release()) != 0) {
        ThrowErrno(errno);
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        ThrowErrno(errno);
    }
    created_ = false;
    SyncDirectory(directory_);
}

}  // namespace rules
