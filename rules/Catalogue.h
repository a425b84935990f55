// The built-in catalogue of the units the editor knows, and the faction pages they are listed
// on. Constant data: nothing here changes while the program runs.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace rules {

// One catalogue entry: the exact line that opens the unit's section in the rules file, and
// the sidebar caption with the faction letter in front ("AScout").
struct TUnitIni {
    std::string Header;
    std::string DisplayName;
};

// One unit's values, text exactly as read or typed; nothing is parsed as a number.
struct TUnit {
    std::string Name;  // the DisplayName once the unit's section was found, else empty
    std::string Cost;
    std::string BuildTime;
};

// Every catalogued unit in catalogue order; a unit is named by its index here everywhere.
extern const std::span<const TUnitIni> UnitCatalogue;

// A faction page and its units: a run of the catalogue whose display names start with the
// faction's letter. The name is the page's caption and the command line's name for it.
struct Faction {
    std::string_view name;  // "Atreides"
    char letter;            // 'A', in front of each of its units' display names
    int first;              // its units' catalogue indices, bounds inclusive
    int last;

    bool contains(int unit) const { return unit >= first && unit <= last; }
};

// The faction pages in page order. Their units are worked out from the catalogue; together
// they cover it, each unit once.
std::span<const Faction> Factions();
// The faction whose page lists unit.
const Faction& factionOf(int unit);
// By name, whatever its case; nullptr for no faction of that name.
const Faction* findFaction(std::string_view name);

// The unit's sidebar caption: its display name without the faction letter ("Scout").
std::string_view caption(int unit);
// The unit's name across pages: "Harkonnen/Scout".
std::string qualifiedName(int unit);

}  // namespace rules
