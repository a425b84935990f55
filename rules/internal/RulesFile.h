// Finding the rules file of a directory, and the file a save replaces.
#pragma once

#include <filesystem>

#include "rules/Rules.h"

namespace rules {

// The rules file of dir, whatever the case of its name: "Rules.txt" if present, else
// "rules.txt", else the first other spelling in byte order. Empty when there is none.
std::filesystem::path findRulesFile(const std::filesystem::path& dir);

// findRulesFile, raising "File not found" when there is no rules file.
std::filesystem::path requireRulesFile(const std::filesystem::path& dir);

// The file a save replaces: path itself, or the file a symbolic link at path points to, so
// that the link stays one and the copy is made beside that file.
std::filesystem::path resolveLink(const std::filesystem::path& path);

// Raises "Invalid filename", saying why, when options ask for a backup of file that cannot be
// kept (see whyNotBackup).
void requireBackupAllowed(const std::filesystem::path& file, const SaveOptions& options);

}  // namespace rules
