// A plain, slow restatement of how a save rewrites a rules file, for the fuzz target to hold
// the real saver against: whole-line comparison with every catalogue header in turn, lines
// split up front. It shares no code with rules/ apart from the catalogue tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The file's lines as the saver reads them: cut at the first 0x1A, split at CR, a LF right
// after a CR dropped. A final CR starts no further line.
std::vector<std::string> splitRulesLines(std::string_view bytes);

// What a save of bytes must write, given the catalogue, CurrentUnits and FileUnits as they
// stand: a changed value goes only into a line keyed exactly "Cost" or "BuildTime".
std::string referenceSave(std::string_view bytes);

}  // namespace fuzz
