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

// Checked without a file, the rows give what they give a file that holds none of their values;
// only the check against the file's values and lines is left out.
TEST(ChangesFile, ValuesGivenWithoutAFileAreThoseGivenToAFileThatHoldsNoneOfThem) {
    const ChangesTable table = readChangesTable(
        "unit,cost,buildtime\n"
        "Atreides/Scout,5,6\n"
        "Harkonnen/Scout,7,\n"
        "Nobody/Else,1,2\n"
        "Atreides/Scout,5,6\n"
        "Harkonnen/Scout,8,\"x\ny\"\n");
    const RulesDocument file = loadRulesFromBytes(
        crLf({"[ATScout]", "Cost = 1", "BuildTime = 2", "[HKScout]", "Cost = 3", "BuildTime = 4"}));
    const GivenChanges withFile =
        changesOf(table, {file, &RulesDocument::inFile, "changes.csv", "Rules.txt"});
    const GivenChanges without = valuesGiven(table, "changes.csv");

    ASSERT_EQ(without.changes.size(), withFile.changes.size());
    for (std::size_t n = 0; n < without.changes.size(); ++n) {
        EXPECT_EQ(without.changes[n].unit, withFile.changes[n].unit);
        EXPECT_EQ(without.changes[n].which, withFile.changes[n].which);
        EXPECT_EQ(without.changes[n].bytes, withFile.changes[n].bytes);
    }
    // An unknown unit, a value given two texts, a value with a line break.
    ASSERT_EQ(without.refusals.size(), 3u);
    ASSERT_EQ(withFile.refusals.size(), 3u);
    for (std::size_t n = 0; n < without.refusals.size(); ++n) {
        EXPECT_EQ(without.refusals[n].reason, withFile.refusals[n].reason);
    }
    // A value the file holds is no change against it, but is one given without it.
    const ChangesTable same = readChangesTable("unit,cost\nAtreides/Scout,1\n");
    EXPECT_TRUE(changesOf(same, {file, &RulesDocument::inFile, "changes.csv", "Rules.txt"})
                    .changes.empty());
    EXPECT_EQ(valuesGiven(same, "changes.csv").changes.size(), 1u);
}

}  // namespace
}  // namespace rules
