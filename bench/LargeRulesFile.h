// Writes large rules files for the benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>

namespace rules::bench {

// Writes a rules file of about `bytes` bytes shaped like a real one and like
// examples/Rules.txt: every catalogued unit's section again and again, each with its short
// property lines (a comment, TechLevel, Health, Armour, Speed, ..., Cost, BuildTime, ...), and a
// section of some other unit after each, with health, armour, cost, build time and speed lines
// of its own. Headers and value lines are 10 to 25 bytes long.
void writeShortLineRulesFile(const std::filesystem::path& path, std::uint64_t bytes);

// Writes a rules file of about `bytes` bytes with many long lines: every catalogued section
// again and again among many sections of other units, with description lines of 4,000 bytes
// and more, and a 1 MiB line every eight rounds. A longLine other than 0 puts one line of that
// many bytes at the start.
void writeLongLineRulesFile(const std::filesystem::path& path, std::uint64_t bytes,
                            std::uint64_t longLine = 0);

// In both, lines end with CR LF and cost and build-time lines are in the saver's layout, so a
// save without edits gives the file back unchanged.

}  // namespace rules::bench
