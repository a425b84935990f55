#include <gtest/gtest.h>

#include <set>

#include "rules/Rules.h"
#include "rules/internal/Matching.h"

namespace rules {
namespace {

TEST(Catalogue, BuildsEmptyTablesOfTheCataloguesLength) {
    CurrentUnits.assign(3, TUnit{"x", "1", "2"});
    BuildCatalogue();
    ASSERT_EQ(UnitCatalogue.size(), 86u);
    ASSERT_EQ(CurrentUnits.size(), 86u);
    ASSERT_EQ(LoadedUnits.size(), 86u);
    for (const auto* table : {&CurrentUnits, &LoadedUnits}) {
        for (const TUnit& unit : *table) {
            EXPECT_TRUE(unit.Name.empty() && unit.Cost.empty() && unit.BuildTime.empty());
        }
    }
}

// The faction pages pick units by range and caption, so each range must hold exactly the
// units whose names carry its letter, the ranges must follow one another over the whole
// catalogue as the pages list them, and captions must be unique within a page.
TEST(Catalogue, FactionRangesCoverTheCatalogueWithTheirLetters) {
    const struct {
        int first;
        int last;
        char letter;
    } pages[] = {{0, 24, 'A'}, {25, 50, 'H'}, {51, 75, 'O'}, {76, 85, 'S'}};
    ASSERT_EQ(Factions().size(), std::size(pages));
    for (std::size_t p = 0; p < std::size(pages); ++p) {
        const Faction& faction = Factions()[p];
        EXPECT_EQ(faction.first, pages[p].first) << faction.name;
        EXPECT_EQ(faction.last, pages[p].last) << faction.name;
        EXPECT_EQ(faction.letter, pages[p].letter) << faction.name;
        std::set<std::string> names;
        for (int i = faction.first; i <= faction.last; ++i) {
            const std::string& name = UnitCatalogue[std::size_t(i)].DisplayName;
            EXPECT_EQ(name.front(), faction.letter) << name;
            EXPECT_TRUE(names.insert(name).second) << name;
            EXPECT_EQ(&factionOf(i), &faction) << name;
        }
        EXPECT_EQ(findFaction(asciiLowered(faction.name)), &faction);
    }
    EXPECT_EQ(findFaction("Fremen"), nullptr);
}

// Header matching skips every line that is not a header line, which is only sound while
// every catalogue header is one; and the headers must be distinct for the matching order. A
// line longer than the line reader's buffer is never compared with the headers, which is only
// sound while every header fits the smallest buffer.
TEST(Catalogue, HeadersAreDistinctHeaderLines) {
    BuildCatalogue();
    std::set<std::string> headers;
    for (const TUnitIni& entry : UnitCatalogue) {
        EXPECT_TRUE(isHeaderLine(entry.Header)) << entry.Header;
        EXPECT_LT(entry.Header.size(), LineReader::kMinBufferSize) << entry.Header;
        EXPECT_TRUE(headers.insert(entry.Header).second) << entry.Header;
    }
    EXPECT_EQ(UnitCatalogue[81].Header.size(), 56u);
    EXPECT_EQ(UnitCatalogue[6].Header, " [ATMongoose]");
}

}  // namespace
}  // namespace rules
