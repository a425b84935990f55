// The rows list and diff print: a unit's names, then its values as a document holds them.
#pragma once

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "rules/Rules.h"

namespace cli {

// --format, or what suits where the output goes.
Format formatFor(const Invocation& run, const Io& io);

// The columns of unitCells followed by more.
std::vector<std::string> unitColumnsAnd(const std::vector<std::string>& more);

// What a unit is called: faction, name, display, header and section.
std::vector<Cell> unitCells(int unit);

// Appends the unit's values as loaded, in the columns of fieldColumns; a unit the file lacks
// has no values at all, not empty ones.
void appendLoadedValues(std::vector<Cell>& row, const rules::RulesDocument& document, int unit);

}  // namespace cli
