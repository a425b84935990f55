// Finding the rules file of a directory.
#pragma once

#include <filesystem>

namespace rules {

// The rules file of dir, whatever the case of its name: "Rules.txt" if present, else
// "rules.txt", else the first other spelling in byte order. Empty when there is none.
std::filesystem::path findRulesFile(const std::filesystem::path& dir);

// findRulesFile, raising "File not found" when there is no rules file.
std::filesystem::path requireRulesFile(const std::filesystem::path& dir);

}  // namespace rules
