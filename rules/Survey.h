// A look at a rules file the way the editor reads it: where each catalogued unit's section and
// value lines are, and what in the file would surprise a modder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

struct UnitLines {
    int sections = 0;      // how many times the unit's section was read
    bool skipped = false;  // a section of the unit is in the file but not read
    bool hasCost = false;  // a cost line the editor reads, so a save can replace it
    bool hasBuildTime = false;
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

}  // namespace rules
