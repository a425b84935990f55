// The rules files opened last, newest first, kept between runs in the settings (Storage.h). Each is
// kept as the system's bytes: a name that is not UTF-8 ("L\xe8" beside "L\xe9") opens the very
// file it named.
#pragma once

#include <QString>

#include <filesystem>
#include <vector>

namespace app {

namespace RecentFiles {

inline constexpr int kKept = 8;

std::vector<std::filesystem::path> list();
// Puts file, made absolute, first, dropping an older entry of it and the ones past kKept.
void add(const std::filesystem::path& file);

}  // namespace RecentFiles

}  // namespace app
