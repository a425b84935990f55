// Naming units and factions in the command line's help. Finding a unit by a name is the rules
// library's (rules/UnitNames.h), shared with the editor's import of changes.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The ways of naming a unit, with an example of each, for --help.
std::string unitNamingHelp();

// The faction names in page order, separated by ", " and by beforeLast before the last one.
std::string factionNames(std::string_view beforeLast);

}  // namespace cli
