/*
 * Writes a file's new content into a temporary copy beside the target, then renames the copy over
 * it, since a rename cannot cross file systems. The constructor creates the copy, the caller fills
 * it through the sink, and commit() comes last because it closes the descriptor the sink writes
 * to. Until the rename succeeds, the destructor and the signal mark both stand ready to remove the
 * copy.
 */
#include "rules/posix/AtomicReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"
#include "rules/posix/Errors.h"
#include "rules/posix/FileAttributes.h"

namespace rules {

namespace {

// The rename is an entry in the folder, so only syncing the folder makes it last through a power
// failure.
void syncDirectoryIfPossible(const std::filesystem::path& directory) {
    UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

}  // namespace

std::filesystem::path folderOf(const std::filesystem::path& file) {
    // The parent of a bare "Rules.txt" is an empty path, which open() would refuse.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

UniqueFd createExclusive(const std::filesystem::path& directory,
                         const std::function<std::string(int)>& name, int names, mode_t mode,
                         std::filesystem::path& path, RemoveOnSignal& mark) {
    for (int attempt = 0; attempt < names; ++attempt) {
        path = directory / name(attempt);
        UniqueFd fd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() >= 0) {
            // Marked only once it is ours: marked before, a signal could remove a file of that
            // name that somebody else has. A signal in between leaves an empty file.
            mark.mark(path);
            return fd;
        }
        // Saved at once, since later calls may overwrite errno.
        const int err = errno;
        if (err == EEXIST) {
            continue;
        }
        if (err == EACCES) {
            throw EInOutError(kAccessDenied, "this user may not create files in the folder " +
                                                 displayName(std::filesystem::absolute(directory)));
        }
        throwErrno(err);
    }
    throw EInOutError(kOtherErrorBase + EEXIST,
                      "the folder " + displayName(std::filesystem::absolute(directory)) +
                          " already holds every name from " + name(0) + " to " + name(names - 1));
}

// Initialising fd_ fills in temp_, which must therefore be declared before it. Mode 0600 keeps
// other users out until copyAttributes has run.
AtomicReplacement::AtomicReplacement(const std::filesystem::path& target, int originalFd,
                                     const struct stat& original)
    : target_(target),
      directory_(folderOf(target)),
      fd_(createExclusive(directory_, copyName, kCopyNames, 0600, temp_, removeOnSignal_)),
      sink_(fd_.get(), originalFd) {
    // The destructor does not run for a constructor that throws.
    try {
        copyAttributes(originalFd, original, fd_.get());
    } catch (...) {
        ::unlink(temp_.c_str());
        throw;
    }
    created_ = true;
}

AtomicReplacement::~AtomicReplacement() {
    fd_.reset();
    if (created_) {
        ::unlink(temp_.c_str());
    }
}

void AtomicReplacement::commit() {
    // Synced before the rename, or a crash could leave the target's name on content that never
    // reached the disk.
    if (::fsync(fd_.get()) != 0) {
        throwErrno(errno);
    }
    // close() can report a delayed write error; it must not be lost.
    if (::close(fd_.release()) != 0) {
        throwErrno(errno);
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        if (err == EBUSY) {
            throw EInOutError(kAccessDenied,
                              displayName(target_.filename()) +
                                  " is a mount point (another file is mounted onto it), and "
                                  "no file can take its place");
        }
        throwErrno(err);
    }
    // From here the temporary name is free and another save may take it, so neither the destructor
    // nor a signal may unlink it.
    created_ = false;
    removeOnSignal_.release();
    syncDirectoryIfPossible(directory_);
}

}  // namespace rules
