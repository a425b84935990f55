// Writes large rules files for the benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>

namespace rules::bench {

// Writes a rules file of about `bytes` bytes: every catalogued section again and again among
// many sections of other units, comments, short lines and some very long ones. Lines end with
// CR LF and cost and build-time lines are in the saver's layout, so a save gives it back
// unchanged. A longLine other than 0 puts one line of that many bytes at the start. Needs
// BuildCatalogue to have run.
void writeLargeRulesFile(const std::filesystem::path& path, std::uint64_t bytes,
                         std::uint64_t longLine = 0);

}  // namespace rules::bench
