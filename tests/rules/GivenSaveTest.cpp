/*
 * Holds saveGivenValues, which reads and writes a rules file in one pass, against the longer way
 * of loading a document, setting the values and saving it. expectAsLoadAndSave runs both on the
 * same input and compares file bytes, folder contents and the resulting documents. Its cases come
 * from a table here and from the saver's data folders. The last two tests cover what that
 * comparison leaves out: hard links, backups and errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "rules/Rules.h"

namespace rules {
namespace {

namespace fs = std::filesystem;
using test::crLf;
using test::section;

struct GivenCase {
    std::string what;
    std::string input;
    std::vector<GivenValue> values;
};

// A save of given values in one pass must end as a load and a save of the same values would:
// the same bytes when it writes, the file untouched when it does not, and the same answers to
// whether each value can be written and whether it changes anything.
void expectAsLoadAndSave(const GivenCase& c) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::writeBytes(dir / "Rules.txt", c.input);
    RulesDocument loaded = loadRulesFile(dir / "Rules.txt");
    bool writable = true;
    // Both questions are put to the loaded document before anything is written. setValue runs even
    // for a value that cannot be written, so that the document ends with every given value as its
    // current one.
    for (const GivenValue& value : c.values) {
        writable = writable && !loaded.whyNotWritable(value.unit, value.which, "Rules.txt");
        loaded.setValue(value.unit, value.which, value.bytes);
    }
    // changedValues lists a unit's field once, so a case must not give the same field twice, or
    // the counts could not match. With cost 150 and build time 20 given to a file holding 100 and
    // 20, one of two values changes and allChange is false.
    const bool allChange = loaded.changedValues().size() == c.values.size();

    const GivenSave result = saveGivenValues(dir / "Rules.txt", c.values);

    // The save is all or nothing: one value that cannot be written, or that the file already
    // holds, keeps the others from being written too.
    EXPECT_EQ(result.saved.has_value(), writable && allChange);
    // The expected bytes are made from c.input, not from the file, which saveGivenValues may have
    // replaced by now.
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"),
              result.saved ? saveRulesToBytes(loaded, c.input) : c.input);
    EXPECT_EQ(test::names(dir.path()), std::set<std::string>{"Rules.txt"});
    const RulesDocument& read = result.document;
    for (const GivenValue& value : c.values) {
        EXPECT_EQ(read.whyNotWritable(value.unit, value.which, "Rules.txt"),
                  loaded.whyNotWritable(value.unit, value.which, "Rules.txt"));
        // The returned document holds the given values as current even when nothing was saved.
        EXPECT_EQ(valueOf(read.current(value.unit), value.which), value.bytes);
        // These are compared only without a save: loaded was never saved itself, so after a
        // successful save it would still count the values as kept and hold the old file values.
        if (!result.saved) {
            EXPECT_EQ(read.isKept(value.unit, value.which), loaded.isKept(value.unit, value.which));
            EXPECT_EQ(valueOf(read.inFile(value.unit), value.which),
                      valueOf(loaded.inFile(value.unit), value.which));
        }
    }
    EXPECT_EQ(read.lineFeedNotice(), loaded.lineFeedNotice());
}

GivenValue cost(int unit, std::string bytes) {
    return {0, unit, Field::Cost, std::move(bytes)};
}
GivenValue buildTime(int unit, std::string bytes) {
    return {0, unit, Field::BuildTime, std::move(bytes)};
}

TEST(GivenSave, EndsAsALoadAndASaveWould) {
    const std::string scout = crLf({"[ATScout]", "Cost = 100", "BuildTime = 20", "Speed = 4"});
    // Three MiB, so that a single line cannot fit in the read buffer and has to be handled in
    // pieces.
    const std::string longValue(3 << 20, '7');
    // In the repeated section the last line decides what the file holds. Cost is 100 first and 150
    // later, so giving 150 is no change and the file stays as it is, whereas 300 differs and is
    // written.
    const std::vector<GivenCase> cases = {
        {"a value that changes", scout, {cost(0, "150")}},
        {"both values of a unit", scout, {cost(0, "150"), buildTime(0, "25")}},
        {"a value the file already holds", scout, {cost(0, "100")}},
        {"one value that changes beside one that does not",
         scout,
         {cost(0, "150"), buildTime(0, "20")}},
        {"a unit without a section", scout, {cost(25, "10")}},
        {"a section without the value's line", crLf({"[ATScout]", "Speed = 4"}), {cost(0, "10")}},
        {"a value read from a line of another key",
         crLf({"[ATScout]", "CostMultiplier = 2", "BuildTime = 20"}),
         {cost(0, "10")}},
        {"every line of a repeated section, the last deciding",
         scout + crLf({"[ATScout]", "Cost\t= 150", "BuildTime = 20"}),
         {cost(0, "150")}},
        {"a repeated section whose last line differs",
         scout + crLf({"[ATScout]", "Cost\t= 150", "BuildTime = 20"}),
         {cost(0, "300")}},
        {"lines that end in LF only", "[ATScout]\nCost = 100\nBuildTime = 20\n", {cost(0, "150")}},
        {"a first line longer than the buffer, of line feeds",
         std::string(3 << 20, '\n') + "\r\n",
         {cost(0, "150")}},
        {"a value line longer than the buffer",
         crLf({"[ATScout]", "Cost = " + longValue, "BuildTime = 20"}),
         {cost(0, "9")}},
        {"a long value read from a line of another key",
         crLf({"[ATScout]", "CostMultiplier = " + longValue, "BuildTime = 20"}),
         {cost(0, "10")}},
        {"a value set to the long value the file holds",
         crLf({"[ATScout]", "Cost = " + longValue, "BuildTime = 20"}),
         {cost(0, longValue)}},
        {"an empty file", "", {cost(0, "5")}},
    };
    for (const GivenCase& c : cases) {
        expectAsLoadAndSave(c);
    }
}

// The saver's own cases, each with the values its edits change given.
TEST(GivenSave, WritesWhatTheSaversCasesWrite) {
    // Each folder must hold input.txt and edits. A line of edits is a unit index, a cost and a
    // build time, separated by tabs.
    for (const auto& entry : fs::directory_iterator(fs::path(KRVN_TEST_DATA) / "rules-save")) {
        const fs::path& dir = entry.path();
        GivenCase c{dir.filename().string(), test::readBytes(dir / "input.txt"), {}};
        RulesDocument edited = loadRulesFromBytes(c.input);
        std::istringstream lines(test::readBytes(dir / "edits"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string unit, costText, buildTimeText;
            std::getline(fields, unit, '\t');
            std::getline(fields, costText, '\t');
            // Without a delimiter this takes the rest of the line, so a tab within the build time
            // is kept.
            std::getline(fields, buildTimeText);
            edited.setValue(std::stoi(unit), Field::Cost, costText);
            edited.setValue(std::stoi(unit), Field::BuildTime, buildTimeText);
        }
        // An edits line sets both fields even if one stays the same. Passing on only the changed
        // values matters, since a single unchanged one would make saveGivenValues write nothing.
        for (const ValueChange& change : edited.changedValues()) {
            c.values.push_back(
                {0, change.unit, change.which, valueOf(edited.current(change.unit), change.which)});
        }
        expectAsLoadAndSave(c);
    }
}

TEST(GivenSave, KeepsABackupAndReportsOtherLinks) {
    test::TempDir dir;
    const std::string before = section("100");
    test::writeBytes(dir / "Rules.txt", before);
    fs::create_hard_link(dir / "Rules.txt", dir / "Linked.txt");

    // The save puts a new file in place of the old one, so the other hard link keeps the bytes
    // from before and is counted in otherLinks.
    const GivenSave linked = saveGivenValues(dir / "Rules.txt", {cost(0, "150")});
    ASSERT_TRUE(linked.saved);
    EXPECT_EQ(linked.saved->otherLinks, 1u);
    EXPECT_EQ(test::readBytes(dir / "Linked.txt"), before);

    const GivenSave backedUp =
        saveGivenValues(dir / "Rules.txt", {cost(0, "200")}, {.backupSuffix = ".bak"});
    ASSERT_TRUE(backedUp.saved);
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"), section("200"));
    // The backup holds what this save replaced, the 150 of the save before, not the 100 the test
    // began with.
    EXPECT_EQ(test::readBytes(dir / "Rules.txt.bak"), section("150"));
    EXPECT_FALSE(backedUp.document.isKept(0, Field::Cost));
}

TEST(GivenSave, RefusesWhatASaveRefuses) {
    test::TempDir dir;
    EXPECT_THROW((void)saveGivenValues(dir / "Rules.txt", {cost(0, "1")}), EInOutError);
    test::writeBytes(dir / "Rules.txt", section("100"));
    // A suffix with a path separator would name a place other than a file beside the rules file.
    // The refusal has to come before the rules file is changed.
    EXPECT_THROW((void)saveGivenValues(dir / "Rules.txt", {cost(0, "1")}, {.backupSuffix = "/x"}),
                 EInOutError);
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"), section("100"));
}

}  // namespace
}  // namespace rules
