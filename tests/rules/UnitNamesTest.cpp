#include "rules/UnitNames.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/Rules.h"

namespace rules {
namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(Units, EveryUnitIsFoundByEachOfItsNamesWhateverTheCase) {
    for (int i = 0; i < static_cast<int>(UnitCatalogue.size()); ++i) {
        const rules::TUnitIni& entry = UnitCatalogue[static_cast<std::size_t>(i)];
        EXPECT_EQ(findUnit(qualifiedName(i)), i) << entry.DisplayName;
        EXPECT_EQ(findUnit(upper(qualifiedName(i))), i) << entry.DisplayName;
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
    for (const char* text : {"Harkonnen/Sonictank", "Atreides/Devastator", "Scout",
                             "Fremen/Warrior", "[HKScout", "[ATScout] x", "", "/"}) {
        EXPECT_FALSE(findUnit(text).has_value()) << text;
    }
}

TEST(Units, SuggestionsAreTheNearestUnits) {
    EXPECT_EQ(suggestions("HScot"),
              (std::vector<std::string>{"Harkonnen/Scout", "Atreides/Scout", "Ordos/Scout"}));
    EXPECT_EQ(suggestions("harkonen/devastatr"), std::vector<std::string>{"Harkonnen/Devastator"});
    EXPECT_TRUE(suggestions("zzzzzzzz").empty());
    // Far longer than any name: too many letters to drop for any of them to come close.
    EXPECT_TRUE(suggestions("Harkonnen/Scout" + std::string(std::size_t{1} << 20, 't')).empty());
}

// The suggestion search asks how far a typed name is from every name of every unit; a name of
// megabytes read from a CSV file must cost no more than a short one, so the distance gives up
// once it is past the limit that a suggestion needs.
TEST(Units, EditDistanceStopsPastItsLimit) {
    const std::string huge(std::size_t{1} << 21, 'x');
    const struct {
        std::string a;
        std::string b;
        std::size_t limit;
        std::size_t expected;
    } cases[] = {
        {"kitten", "sitting", 5, 3}, {"kitten", "sitting", 3, 3},
        {"kitten", "sitting", 2, 3}, {"HSCOUT", "hscout", 0, 0},  // case is ignored
        {"", "abc", 5, 3},           {"abc", "", 1, 2},
        {"abcdef", "uvwxyz", 2, 3},  // six apart, told as one past the limit
        {huge, "HScout", 2, 3},      {"HScout", huge, 100, 101},
        {huge, huge, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editDistance(c.a, c.b, c.limit), c.expected)
            << c.a.substr(0, 10) << " " << c.b.substr(0, 10) << " " << c.limit;
    }
}

}  // namespace
}  // namespace rules
