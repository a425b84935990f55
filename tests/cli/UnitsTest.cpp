/*
 * Checks how text typed for a unit is turned into its index in rules::UnitCatalogue, and what is
 * offered when no unit fits. The first test walks the whole catalogue; the others use picked
 * examples.
 */
#include "cli/Units.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/Rules.h"

namespace cli {
namespace {

std::string upper(std::string text) {
    // toupper is undefined for negative values, so each char goes through unsigned char first.
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(Units, EveryUnitIsFoundByEachOfItsNamesWhateverTheCase) {
    // The index is also the expected answer, so a name shared by two entries would fail for one of
    // them.
    for (int i = 0; i < static_cast<int>(rules::UnitCatalogue.size()); ++i) {
        const rules::TUnitIni& entry = rules::UnitCatalogue[static_cast<std::size_t>(i)];
        EXPECT_EQ(findUnit(rules::qualifiedName(i)), i) << entry.DisplayName;
        EXPECT_EQ(findUnit(upper(rules::qualifiedName(i))), i) << entry.DisplayName;
        EXPECT_EQ(findUnit(entry.DisplayName), i) << entry.DisplayName;
        EXPECT_EQ(findUnit(entry.Header), i) << entry.DisplayName;
        EXPECT_EQ(findUnit(upper(entry.Header)), i) << entry.DisplayName;
    }
}

TEST(Units, HeadersMayBeTypedWithoutLeadingSpaceOrComment) {
    EXPECT_EQ(findUnit("[ATMongoose]"), findUnit(" [ATMongoose]"));
    EXPECT_EQ(findUnit("[GUNIABTank]"), findUnit("Subhouses/NIAB tank"));
    EXPECT_EQ(findUnit("[hkscout]"), findUnit("Harkonnen/Scout"));
}

TEST(Units, NamesOfAnotherFactionOrNoUnitAreNotFound) {
    // A bare "Scout" fits units of several factions and so names none.
    for (const char* text : {"Harkonnen/Sonictank", "Atreides/Devastator", "Scout",
                             "Fremen/Warrior", "[HKScout", "[ATScout] x", "", "/"}) {
        EXPECT_FALSE(findUnit(text).has_value()) << text;
    }
}

TEST(Units, SuggestionsAreTheNearestUnits) {
    // The comparison includes the order, so Harkonnen/Scout has to come first.
    EXPECT_EQ(suggestions("HScot"),
              (std::vector<std::string>{"Harkonnen/Scout", "Atreides/Scout", "Ordos/Scout"}));
    EXPECT_EQ(suggestions("harkonen/devastatr"), std::vector<std::string>{"Harkonnen/Devastator"});
    EXPECT_TRUE(suggestions("zzzzzzzz").empty());
}

}  // namespace
}  // namespace cli
