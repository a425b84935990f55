// The words the command line has for the value fields: usage lines, messages and column names
// are built from rules::kFields, so that a field added to the table is taken, listed and named
// by every command without a change here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Rules.h"

namespace cli {

// One part of each field's row (its name, its label) with after appended, in the table's
// order, between them between and before the last one last: "cost or buildtime" of
// fieldWords(&rules::FieldInfo::name, ", ", " or "), "cost, armour or buildtime" of three.
std::string fieldWords(std::string_view rules::FieldInfo::*part, std::string_view between,
                       std::string_view last, std::string_view after = {});

// The fields' column names with suffix appended, in the table's order: diff names its columns
// of the first file with "_a".
std::vector<std::string> fieldColumns(std::string_view suffix = {});

}  // namespace cli
