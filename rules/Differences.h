// What differs between two rules files' values: the rows of krvn-rules diff, and what an
// import of another rules file or an export against one takes.
#pragma once

#include <vector>

#include "rules/Document.h"

namespace rules {

// Each value whose current text differs between a and b, in catalogue order, cost before
// build time; a unit that a file has no section for counts as empty values there.
[[nodiscard]] std::vector<ValueChange> differingValues(const RulesDocument& a,
                                                       const RulesDocument& b);
// The units one file has a section for and the other not, or with a value that differs.
[[nodiscard]] std::vector<int> differingUnits(const RulesDocument& a, const RulesDocument& b);

}  // namespace rules
