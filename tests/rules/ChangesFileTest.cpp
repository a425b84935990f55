// A changes file written of the values in which one rules file differs from another, read back
// against the other, brings it to the first: the export against a baseline and the import
// share one reader, one writer and one idea of what differs.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "rules/Rules.h"

namespace rules {
namespace {

using test::crLf;

constexpr int kAScout = 0;
constexpr int kHScout = 25;

TEST(ChangesFile, WhatDiffersFromAnotherFileWrittenAndReadBackBringsItThere) {
    const RulesDocument here = loadRulesFromBytes(
        crLf({"[ATScout]", "Cost = 1", "BuildTime = 2", "[HKScout]", "Cost = 3\xe9, \"x\"",
              "BuildTime = 4", "[ATConYard]", "Cost = 5", "BuildTime = 6"}));
    RulesDocument other =
        loadRulesFromBytes(crLf({"[ATScout]", "Cost = 10", "BuildTime = 2", "[HKScout]", "Cost = 3",
                                 "BuildTime = 40", "[ATConYard]", "Cost = 5", "BuildTime = 6"}));
    const std::vector<ValueChange> differing = differingValues(here, other);
    ASSERT_EQ(differing.size(), 3u);
    EXPECT_EQ(differing[0].unit, kAScout);
    EXPECT_EQ(differing[1].unit, kHScout);
    EXPECT_EQ(differingUnits(here, other), (std::vector<int>{kAScout, kHScout}));

    const GivenChanges given =
        changesOf(readChangesTable(changesCsv(here, differing)),
                  {other, &RulesDocument::inFile, "changes.csv", "Rules.txt"});
    EXPECT_TRUE(given.refusals.empty()) << given.refusals[0].reason;
    for (const GivenValue& value : given.changes) {
        other.setValue(value.unit, value.which, value.bytes);
    }
    EXPECT_TRUE(differingValues(here, other).empty());
}

}  // namespace
}  // namespace rules
