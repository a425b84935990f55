// Finding and opening the rules file of a directory.
#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "rules/UniqueFd.h"

namespace rules {

// The rules file of dir, whatever the case of its name: "Rules.txt" if present, else
// "rules.txt", else the first other spelling in byte order. Empty when there is none.
std::filesystem::path FindRulesFile(const std::filesystem::path& dir);

// FindRulesFile, raising "File not found" when there is no rules file.
std::filesystem::path RequireRulesFile(const std::filesystem::path& dir);

// Raises the file error for anything but a plain file: a folder is refused as access denied,
// a FIFO, device or socket as "Not a plain file".
void RequirePlainFile(const struct stat& st);

// Opens a plain file for reading. Opening never blocks (a FIFO would wait for a writer) and
// the type is checked on the open descriptor, so nothing else is ever read.
UniqueFd OpenForReading(const std::filesystem::path& path);

}  // namespace rules
