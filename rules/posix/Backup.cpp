#include "rules/posix/Backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "rules/Errors.h"
#include "rules/internal/SystemFiles.h"
#include "rules/posix/AtomicReplacement.h"
#include "rules/posix/Errors.h"
#include "rules/posix/Files.h"
#include "rules/posix/SignalGuard.h"
#include "rules/posix/UniqueFd.h"

namespace rules {

namespace {

// How many names the new backup may try before it takes the old one's place.
constexpr int kNewBackupNames = 100;

void copyContent(int fd, int out) {
    FdSink sink(out);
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
    if (::fsync(out) != 0) {
        throwErrno(errno);
    }
}

// A hard link under the first free name; false where the file system has no hard links.
bool linkNew(const std::filesystem::path& file, const std::function<std::string(int)>& name,
             const std::filesystem::path& folder, std::filesystem::path& made,
             RemoveOnSignal& mark) {
    for (int attempt = 0; attempt < kNewBackupNames; ++attempt) {
        made = folder / name(attempt);
        if (::link(file.c_str(), made.c_str()) == 0) {
            mark.mark(made);
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno == EPERM || errno == EMLINK || errno == EXDEV || errno == EOPNOTSUPP) {
            return false;
        }
        throwErrno(errno);
    }
    throwErrno(EEXIST);
}

}  // namespace

void keepBackup(const std::filesystem::path& file, int fd, const std::filesystem::path& backup) {
    // The new backup is made complete under a name of its own, and only then takes the old
    // one's place: a backup that cannot be made (a full disk without hard links) must not cost
    // the one there is.
    const std::filesystem::path folder = folderOf(backup);
    const std::string base = backup.filename().native();
    const auto name = [&base](int attempt) {
        return base + ".new" + (attempt == 0 ? std::string() : std::to_string(attempt + 1));
    };
    std::filesystem::path made;
    RemoveOnSignal mark;
    bool ours = false;  // made names the new backup; until then, perhaps a file of another
    try {
        ours = linkNew(file, name, folder, made, mark);
        if (!ours) {
            struct stat st {};
            if (::fstat(fd, &st) != 0) {
                throwErrno(errno);
            }
            UniqueFd out =
                createExclusive(folder, name, kNewBackupNames, st.st_mode & 0777, made, mark);
            ours = true;
            copyContent(fd, out.get());
            if (::close(out.release()) != 0) {
                throwErrno(errno);
            }
        }
        // A link of the backup's name is replaced, not the file it points to.
        if (::rename(made.c_str(), backup.c_str()) != 0) {
            const int err = errno;
            if (err == EISDIR) {
                throwBackupIsAFolder(backup);
            }
            throwErrno(err);
        }
        // The name is free again, and may be anybody's by the time a signal comes.
        mark.release();
    } catch (...) {
        if (ours) {
            ::unlink(made.c_str());
        }
        throw;
    }
}

}  // namespace rules
