/*
 * Makes and removes mounts with Linux system calls and reports failure as text instead of
 * throwing. Each factory returns a ScopedMount that holds its path and, after a failure, the errno
 * text; the destructor unmounts only when there is a path and no error. Call enterPrivateMounts
 * first, or the mounts land in the namespace shared with other processes.
 */
#include "Mounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace reliability {

namespace {

// Reads errno, so it has to run before another system call can overwrite it.
std::string failed(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::string enterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        return failed("unshare(CLONE_NEWNS)");
    }
    // Without this, mounts made here would travel back to the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return failed("making / private");
    }
    return {};
}

ScopedMount::ScopedMount(std::filesystem::path path, std::string error)
    : path_(std::move(path)), error_(std::move(error)) {}

// Empties the source's path so that its destructor skips the unmount and only the new owner takes
// the mount off.
ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : path_(std::exchange(other.path_, {})), error_(std::move(other.error_)) {}

ScopedMount::~ScopedMount() {
    if (!path_.empty() && error_.empty()) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
}

ScopedMount ScopedMount::tmpfs(const std::filesystem::path& dir, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        return ScopedMount(dir, failed("mount -t tmpfs"));
    }
    return ScopedMount(dir, {});
}

ScopedMount ScopedMount::bound(const std::filesystem::path& path) {
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return ScopedMount(path, failed("mount --bind"));
    }
    return ScopedMount(path, {});
}

ScopedMount ScopedMount::ReadOnly(const std::filesystem::path& path) {
    ScopedMount bound = ScopedMount::bound(path);
    if (!bound.error_.empty()) {
        return bound;
    }
    // A bind mount takes the read-only flag only on a remount.
    if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        // The text is taken before umount2, which may change errno. A non-empty error_ also keeps
        // the destructor from unmounting path a second time.
        bound.error_ = failed("remounting read-only");
        ::umount2(path.c_str(), MNT_DETACH);
    }
    return bound;
}

}  // namespace reliability
