#include "rules/posix/FileAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Errors.h"
#include "rules/posix/Errors.h"

namespace rules {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

// The list calls are asked twice: first for the size, then for the bytes. A list that grew in
// between gives ERANGE; the attributes are then simply not copied.
std::vector<char> ReadList(int fd) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, names.data(), names.size());
    names.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return names;
}

bool ReadValue(int fd, const char* name, std::vector<char>& value) {
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) {
        return false;
    }
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
    if (got < 0) {
        return false;
    }
    value.resize(static_cast<std::size_t>(got));
    return true;
}

void copyExtendedAttributes(int from, int to) {
    const std::vector<char> names = ReadList(from);
    bool hasAccessAcl = false;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += std::string_view(name).size() + 1;
        hasAccessAcl = hasAccessAcl || std::string_view(name) == kAccessAcl;
        // trusted.* and security.* need privileges this process may not have; those stay unset.
        if (ReadValue(from, name, value)) {
            ::fsetxattr(to, name, value.data(), value.size(), 0);
        }
    }
    // The new file may have inherited an ACL from the folder's default ACL that the old file
    // did not have; it would give other users other rights.
    if (!hasAccessAcl) {
        ::fremovexattr(to, kAccessAcl);
    }
}

}  // namespace

void copyAttributes(int from, const struct stat& st, int to) {
    // Owner first: a change of owner clears the set-user-ID and set-group-ID bits, which the
    // mode then sets again.
    if (::fchown(to, st.st_uid, st.st_gid) != 0 &&
        ::fchown(to, static_cast<uid_t>(-1), st.st_gid) != 0) {
        // Neither could be given: the file keeps this process's owner and group, as any file
        // it made would.
    }
    copyExtendedAttributes(from, to);
    // Explicitly, and last: the mode given to open() is filtered by the umask, and setting an
    // ACL changes the group bits.
    if (::fchmod(to, st.st_mode & 07777) != 0) {
        throwErrno(errno);
    }
}

}  // namespace rules
