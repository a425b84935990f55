// Finding the rules file of a directory, and the file a save replaces.
#pragma once

#include <filesystem>

namespace rules {

// The rules file of dir, whatever the case of its name: "Rules.txt" if present, else
// "rules.txt", else the first other spelling in byte order. Empty when there is none.
std::filesystem::path findRulesFile(const std::filesystem::path& dir);

// findRulesFile, raising "File not found" when there is no rules file.
std::filesystem::path requireRulesFile(const std::filesystem::path& dir);

// The file a save replaces: path itself, or the file a symbolic link at path points to, so
// that the link stays one and the copy is made beside that file.
std::filesystem::path resolveLink(const std::filesystem::path& path);

}  // namespace rules
