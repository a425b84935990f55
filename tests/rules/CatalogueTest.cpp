#include <gtest/gtest.h>

#include <set>

#include "rules/Matching.h"
#include "rules/Rules.h"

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
// units whose names carry its letter, and captions must be unique within a page.
TEST(Catalogue, FactionRangesCoverTheCatalogueWithTheirLetters) {
    BuildCatalogue();
    const std::pair<FactionRange, char> pages[] = {
        {kAtreidesRange, 'A'}, {kHarkonnenRange, 'H'}, {kOrdosRange, 'O'}, {kSubhousesRange, 'S'}};
    int next = 0;
    for (const auto& [range, letter] : pages) {
        EXPECT_EQ(range.first, next);
        std::set<std::string> names;
        for (int i = range.first; i <= range.last; ++i) {
            const std::string& name = UnitCatalogue[std::size_t(i)].DisplayName;
            EXPECT_EQ(name.front(), letter) << name;
            EXPECT_TRUE(names.insert(name).second) << name;
        }
        next = range.last + 1;
    }
    EXPECT_EQ(next, 86);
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
