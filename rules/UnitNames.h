// Naming units as people type them and as changes files hold them. Everything comes from the
// catalogue (UnitCatalogue) and its faction pages (Factions()).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// A unit named as "Faction/Caption", as its display name ("HScout") or as its section header
// ("[HKScout]", leading space and trailing comment optional), case ignored.
std::optional<int> findUnit(std::string_view text);

// Up to three units whose names come close to text, best first, as "Faction/Caption".
std::vector<std::string> suggestions(std::string_view text);

// The edit distance between a and b, ASCII case ignored, when it is at most limit, and limit + 1
// when it is more. It works out at most 2 * limit + 1 steps per letter of the longer text, and
// none when the lengths alone are further apart than limit.
std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit);

// "no unit "TEXT"", with the suggestions as a question after it.
std::string noSuchUnit(std::string_view text);

// The bare "[NAME]" of a section header line, without the leading space or the trailing comment
// some headers have: "[GUNIABTank]" of "[GUNIABTank] //this unit needs ...". What a person types
// for a header, and what a script matches a section by.
std::string_view bareSection(std::string_view header);

// Names are typed and copied out of spreadsheets with stray spaces around them.
std::string_view withoutOuterSpaces(std::string_view text);

// "a, b or c" of names for beforeLast " or ".
std::string listed(const std::vector<std::string>& names, std::string_view beforeLast);

}  // namespace rules
