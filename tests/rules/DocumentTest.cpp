// A document owns the values of one rules file: loading, editing or saving one never touches
// another, and it knows which of its values a save would and could write.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"
#include "rules/Rules.h"

namespace rules {
namespace {

using test::crLf;

constexpr int kAScout = 0;
constexpr int kHScout = 25;

TEST(Document, DocumentsAreIndependentOfEachOtherAndOfTheDefaultTables) {
    BuildCatalogue();
    CurrentUnits[kAScout].Cost = "default";
    RulesDocument first = loadRulesFromBytes(crLf({"[ATScout]", "Cost = 1", "BuildTime = 2"}));
    const RulesDocument second = loadRulesFromBytes(crLf({"[ATScout]", "Cost = 3"}));
    first.setValue(kAScout, Field::Cost, "9");

    EXPECT_EQ(first.current(kAScout).Cost, "9");
    EXPECT_EQ(first.loaded(kAScout).Cost, "1");
    EXPECT_EQ(first.inFile(kAScout).Cost, "1");
    EXPECT_EQ(second.current(kAScout).Cost, "3");
    EXPECT_EQ(second.current(kAScout).BuildTime, "");
    EXPECT_EQ(CurrentUnits[kAScout].Cost, "default");
    EXPECT_TRUE(LoadedUnits[kAScout].Name.empty());
}

TEST(Document, ListsTheValuesASaveWouldWriteUntilTheSave) {
    test::TempDir dir;
    const std::string bytes =
        crLf({"[ATScout]", "Cost = 1", "BuildTime = 2", "[HKScout]", "Cost = 3", "BuildTime = 4"});
    test::writeBytes(dir / "Rules.txt", bytes);
    RulesDocument document = loadRulesFile(dir / "Rules.txt");
    EXPECT_EQ(document.file(), dir / "Rules.txt");
    EXPECT_FALSE(document.hasUnsavedValues());

    document.setValue(kHScout, Field::BuildTime, "40");
    document.setValue(kAScout, Field::Cost, "1");  // the value the file has: no change
    document.setValue(kAScout, Field::BuildTime, "20");
    const std::vector<ValueChange> changes = document.changedValues();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].unit, kAScout);
    EXPECT_EQ(changes[0].which, Field::BuildTime);
    EXPECT_EQ(changes[1].unit, kHScout);
    EXPECT_EQ(changes[1].which, Field::BuildTime);

    saveRulesFile(document);
    EXPECT_FALSE(document.hasUnsavedValues());
    EXPECT_EQ(document.loaded(kAScout).BuildTime, "2");
    const RulesDocument reread = loadRulesFile(dir / "Rules.txt");
    EXPECT_EQ(reread.current(kAScout).BuildTime, "20");
    EXPECT_EQ(reread.current(kHScout).BuildTime, "40");

    document.restoreLoaded(kAScout);
    EXPECT_EQ(document.current(kAScout).BuildTime, "2");
    EXPECT_TRUE(document.hasUnsavedValues());
}

// A save replaces value lines and never adds one, so a value is writable only where the load
// read a line for it; and only a line keyed exactly "Cost" or "BuildTime" is the value's own,
// though the load reads any line that starts so.
TEST(Document, SaysWhichValuesASaveCannotWriteAndWhy) {
    const RulesDocument document = loadRulesFromBytes(crLf({
        "[ATScout]",
        "Cost = 1",
        "BuildTime = 2",  // both lines
        "[HKScout]",
        "BuildTime = 4",
        "Cost = 3",  // the cost comes after the scan ended
        "[HKTrooper]",
        "Cost = 5",
        "CostMultiplier = 2",
        "BuildTimeFactor=3",  // read last
        "[ORMortar]",
        "CostMultiplier = 2",
        " Cost\t= 5",
        "Cost=6",
        "BuildTime = 7",
    }));
    ASSERT_EQ(document.current(28).Cost, "tiplier = 2");  // as the load reads it
    const struct {
        int unit;
        Field which;
        std::optional<std::string> why;
    } cases[] = {
        {kAScout, Field::Cost, std::nullopt},
        {kAScout, Field::BuildTime, std::nullopt},
        {kHScout, Field::BuildTime, std::nullopt},
        {kHScout, Field::Cost, "Harkonnen/Scout has no cost line in F to change"},
        {51, Field::BuildTime, "F has no section for Ordos/Scout ([ORScout])"},
        {28, Field::Cost,
         "F gives Harkonnen/Trooper its cost in a line keyed \"CostMultiplier\", not \"Cost\", "
         "and a save changes no such line"},
        {28, Field::BuildTime,
         "F gives Harkonnen/Trooper its buildtime in a line keyed \"BuildTimeFactor\", not "
         "\"BuildTime\", and a save changes no such line"},
        {52, Field::Cost, std::nullopt},  // the last cost line read is "Cost=6"
        {52, Field::BuildTime, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(document.whyNotWritable(c.unit, c.which, "F"), c.why)
            << c.unit << " " << fieldName(c.which);
    }
}

// A file whose lines end in LF alone reads as one line, so no section is found; the hint says
// why. It depends on what the first line holds, not on how much of it one buffer of the load
// takes in: here the first line feed comes after the first MiB. The load counts the first
// line's line feeds for the box that says so, and only a CR ends that line.
TEST(Document, HintsAtLineFeedsOnlyWhereverTheFirstOneIs) {
    const std::string longLine(std::size_t{3} << 19, 'x');
    const std::string tail = ": lines that end in LF only are read as one, up to the next CR";
    const struct {
        const char* name;
        std::string bytes;
        bool lfOnly;
        std::optional<std::string> notice;
    } cases[] = {
        {"CR LF", crLf({"[ATScout]", "Cost = 1"}), false, std::nullopt},
        {"LF", "[ATScout]\nCost = 1\n", true, "2 line feeds and 0 carriage returns" + tail},
        {"LF after a long comment", "// " + longLine + "\n[ATScout]\nCost = 1\n", true,
         "3 line feeds and 0 carriage returns" + tail},
        {"CR LF after a long comment", crLf({"// " + longLine, "[ATScout]", "Cost = 1"}), false,
         std::nullopt},
        {"LF, then CR LF", "[ATScout]\nCost = 1\r\n// later\r\n", true,
         "1 line feeds before the first carriage return" + tail},
        {"LF before the end mark", "[ATScout]\nCost = 1\x1A\n\n", true,
         "1 line feeds and 0 carriage returns" + tail},
    };
    for (const auto& c : cases) {
        const RulesDocument document = loadRulesFromBytes(c.bytes);
        EXPECT_EQ(document.found(kAScout), !c.lfOnly) << c.name;
        EXPECT_EQ(!document.lineEndHint().empty(), c.lfOnly) << c.name;
        EXPECT_EQ(document.lineFeedNotice(), c.notice) << c.name;
    }
}

// Taking another program's version of the file goes value by value: a value not kept here
// takes the file's, whatever the unit's other value; a kept value stays, and is reported when
// the file changed it too, unless the file now agrees with it. A section that came or went
// comes or goes with it, unless a value of the unit is kept.
TEST(Document, TakesTheFilesChangesValueByValue) {
    const std::string before = crLf(
        {"[ATScout]", "Cost = 1", "BuildTime = 2", "[HKScoutOld]", "Cost = 3", "BuildTime = 4"});
    const std::string after = crLf(
        {"[ATScout]", "Cost = 10", "BuildTime = 20", "[HKScout]", "Cost = 3", "BuildTime = 4"});
    const struct {
        const char* name;
        std::optional<std::string> keptCost;  // kept for the Atreides scout before the change
        std::string cost;
        bool keptOverFile;
        bool stillKept;
    } cases[] = {
        {"nothing kept", std::nullopt, "10", false, false},
        {"cost kept, file changed it", "7", "7", true, true},
        {"cost kept, file now agrees", "10", "10", false, false},
    };
    for (const auto& c : cases) {
        RulesDocument document = loadRulesFromBytes(before);
        if (c.keptCost) {
            document.setValue(kAScout, Field::Cost, *c.keptCost);
        }
        const FileChanges changes = document.takeFileChanges(loadRulesFromBytes(after));
        EXPECT_EQ(document.current(kAScout).Cost, c.cost) << c.name;
        EXPECT_EQ(document.current(kAScout).BuildTime, "20") << c.name;
        EXPECT_EQ(document.isKept(kAScout, Field::Cost), c.stillKept) << c.name;
        EXPECT_EQ(changes.keptOverFile.size(), c.keptOverFile ? 1u : 0u) << c.name;
        EXPECT_TRUE(document.found(kHScout)) << c.name;
        EXPECT_EQ(document.current(kHScout).Cost, "3") << c.name;
        EXPECT_EQ(changes.units, (std::vector<int>{kAScout, kHScout})) << c.name;
        EXPECT_EQ(document.loaded(kAScout).Cost, "1") << c.name;
    }
    // The other way, a section that went takes the unit's values with it.
    RulesDocument document = loadRulesFromBytes(after);
    document.takeFileChanges(loadRulesFromBytes(before));
    EXPECT_FALSE(document.found(kHScout));
    EXPECT_EQ(document.current(kHScout).Cost, "");
}

}  // namespace
}  // namespace rules
