// Keeping the file a save replaces under a second name.
#pragma once

#include <filesystem>

namespace rules {

// Makes backup name the content of file (open as fd), replacing what backup named before: a
// hard link where the file system allows one, else a copy with the same permission bits. The
// new backup is complete before it replaces the old one; on failure the old one stays.
void keepBackup(const std::filesystem::path& file, int fd, const std::filesystem::path& backup);

}  // namespace rules
