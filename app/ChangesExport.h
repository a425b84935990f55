// File > Export changes: a CSV file of values in the columns krvn-rules apply reads.
#pragma once

#include "rules/Rules.h"

#include <filesystem>
#include <vector>

namespace app {

// The values an export writes: the ones kept here and not saved, or, given another file (a
// baseline), every value of a unit found in both that differs from that file's.
std::vector<rules::ValueChange> valuesToExport(const rules::RulesDocument& here,
                                               const rules::RulesDocument* against = nullptr);

// Writes the values as a changes file at file: complete in a temporary file beside it, which
// then takes its place in one step, so that file is never seen half written. Raises
// std::runtime_error with the system's reason when it cannot.
void writeChangesFile(const std::filesystem::path& file, const rules::RulesDocument& here,
                      const std::vector<rules::ValueChange>& values);

}  // namespace app
