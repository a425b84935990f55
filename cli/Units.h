// Naming units on the command line. Everything comes from the catalogue (rules::UnitCatalogue)
// and its faction ranges; BuildCatalogue must have run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Rules.h"

namespace cli {

struct Faction {
    std::string_view name;
    rules::FactionRange range;
};

inline constexpr Faction kFactions[] = {
    {"Atreides", rules::kAtreidesRange},
    {"Harkonnen", rules::kHarkonnenRange},
    {"Ordos", rules::kOrdosRange},
    {"Subhouses", rules::kSubhousesRange},
};

// Case-insensitive; nullptr for no faction of that name.
const Faction* findFaction(std::string_view name);
const Faction& factionOf(int unit);
// The sidebar caption: the display name without its faction letter ("Scout").
std::string_view caption(int unit);
// "Harkonnen/Scout".
std::string qualifiedName(int unit);

// A unit named as "Faction/Caption", as its display name ("HScout") or as its section header
// ("[HKScout]", leading space and trailing comment optional), case ignored.
std::optional<int> findUnit(std::string_view text);

// Up to three units whose names come close to text, best first, as "Faction/Caption".
std::vector<std::string> suggestions(std::string_view text);

}  // namespace cli
