// A look at a rules file the way the editor reads it: where each catalogued unit's section and
// value lines are, and what in the file would surprise a modder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Fields.h"

namespace rules {

struct UnitLines {
    int sections = 0;      // how many times the unit's section was read
    bool skipped = false;  // a section of the unit is in the file but not read
    // By field: a line of the value that the editor reads, so a save can replace it.
    PerField<bool> hasLine{};
    std::size_t firstLine = 0;  // of its first section read
};

struct Finding {
    std::size_t line = 0;  // counted from 1 as the editor counts lines; 0: the whole file
    int unit = -1;         // catalogue index, -1 for none
    std::string text;      // UTF-8
};

struct Survey {
    std::vector<UnitLines> units;   // indexed like the catalogue
    std::vector<Finding> findings;  // in line order, then the units the file lacks
};

Survey surveyRules(std::string_view bytes);

// Lines end at a carriage return, as the game reads them, so a file whose lines end in LF
// alone (converted by a version-control tool, say) reads as one long line and shows no unit.
// Says what was found when bytes hold line feeds but no carriage return, or hold line feeds
// while the load found no catalogued unit.
std::optional<std::string> lineFeedNotice(std::string_view bytes, bool anyUnitFound);

}  // namespace rules
