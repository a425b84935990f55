#include <gtest/gtest.h>

#include <algorithm>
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

// One folder per case under tests/data/rules-save: input.txt is the rules file, edits (if
// present) sets values before the save, one "index<TAB>cost<TAB>build time" line per unit,
// expected.txt is what the save must write, and what says in a line what the case proves.
struct SaveCase {
    std::string what;
    std::string input;
    std::string edits;
    std::string expected;
};

std::vector<std::pair<std::string, SaveCase>> saveCases() {
    std::vector<std::pair<std::string, SaveCase>> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(KRVN_TEST_DATA) / "rules-save")) {
        const fs::path& dir = entry.path();
        cases.emplace_back(
            dir.filename().string(),
            SaveCase{test::readBytes(dir / "what"), test::readBytes(dir / "input.txt"),
                     test::readBytes(dir / "edits"), test::readBytes(dir / "expected.txt")});
    }
    std::sort(cases.begin(), cases.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return cases;
}

void applyEdits(const std::string& edits) {
    std::istringstream lines(edits);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string index;
        TUnit& unit = CurrentUnits[std::stoul((std::getline(fields, index, '\t'), index))];
        std::getline(fields, unit.Cost, '\t');
        std::getline(fields, unit.BuildTime);
    }
}

TEST(Saver, WritesTheGoldenCases) {
    const auto cases = saveCases();
    ASSERT_FALSE(cases.empty());
    for (const auto& [name, c] : cases) {
        test::TempDir dir;
        test::writeBytes(dir / "Rules.txt", c.input);
        BuildCatalogue();
        LoadRules(dir.path());
        applyEdits(c.edits);
        const std::vector<TUnit> loaded = LoadedUnits;

        EXPECT_EQ(saveRulesToBytes(defaultDocument(), c.input), c.expected)
            << name << ": " << c.what;
        SaveRules(dir.path());

        EXPECT_EQ(test::readBytes(dir / "Rules.txt"), c.expected) << name << ": " << c.what;
        EXPECT_FALSE(fs::exists(dir / "Rules2.txt")) << name;
        // The "Default" values stay those read from the file.
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(LoadedUnits[i].Cost, loaded[i].Cost) << name;
            EXPECT_EQ(LoadedUnits[i].BuildTime, loaded[i].BuildTime) << name;
        }
    }
}

// Other programs may change the file while the editor has it open; a save writes only the
// values changed here and takes every other line from the file as it is then.
TEST(Saver, KeepsWhatOthersWroteSinceTheLoad) {
    test::TempDir dir;
    test::writeBytes(dir / "Rules.txt", crLf({"[ATScout]", "Cost = 1", "[HKScout]", "Cost=500"}));
    BuildCatalogue();
    LoadRules(dir.path());
    CurrentUnits[25].BuildTime = "9";  // an edit of a unit whose section has no build-time line
    test::writeBytes(dir / "Rules.txt", crLf({"[ATScout]", "Cost = 7", "[HKScout]", "Cost=500",
                                              "[ATTrike]", "Cost = 30", "BuildTime = 4"}));
    SaveRules(dir.path());
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"),
              crLf({"[ATScout]", "Cost = 7", "[HKScout]", "Cost=500", "[ATTrike]", "Cost = 30",
                    "BuildTime = 4"}));

    CurrentUnits[25].Cost = "600";
    SaveRules(dir.path());
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"),
              crLf({"[ATScout]", "Cost = 7", "[HKScout]", "Cost = 600", "[ATTrike]", "Cost = 30",
                    "BuildTime = 4"}));
}

// A saved value is what the file holds: setting the start value back ("Default") is a change
// that the next save writes.
TEST(Saver, WritesTheStartValueBackAfterASave) {
    test::TempDir dir;
    test::writeBytes(dir / "Rules.txt", crLf({"[ATScout]", "Cost = 1", "BuildTime = 2"}));
    BuildCatalogue();
    LoadRules(dir.path());
    CurrentUnits[0].Cost = "9";
    SaveRules(dir.path());
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"), crLf({"[ATScout]", "Cost = 9", "BuildTime = 2"}));

    CurrentUnits[0] = LoadedUnits[0];
    SaveRules(dir.path());
    EXPECT_EQ(test::readBytes(dir / "Rules.txt"), crLf({"[ATScout]", "Cost = 1", "BuildTime = 2"}));
}

// The load takes any line that starts with "Cost" for the cost line; a save rewrites only the
// line keyed exactly "Cost", so another setting that merely starts so is never overwritten.
TEST(Saver, RewritesOnlyLinesKeyedExactlyCostOrBuildTime) {
    const std::string input = crLf({"[HKScout]", "Cost = 1", "CostMultiplier = 2", "Cost=3",
                                    "BuildTimeFactor = 4", "[ATScout]", "Cost = 5"});
    RulesDocument document = loadRulesFromBytes(input);
    document.setValue(25, Field::Cost, "777");
    EXPECT_EQ(saveRulesToBytes(document, input),
              crLf({"[HKScout]", "Cost = 777", "CostMultiplier = 2", "Cost = 777",
                    "BuildTimeFactor = 4", "[ATScout]", "Cost = 5"}));
}

// Values are matched against the file once it is locked for the save: a section that another
// program renamed since the load leaves a changed value without a line, which is reported, and
// nothing is written.
TEST(Saver, AValueWhoseLineIsGoneIsReportedAndNothingIsWritten) {
    test::TempDir dir;
    test::writeBytes(dir / "Rules.txt",
                     crLf({"[HKScout]", "Cost = 1", "BuildTime = 2", "[ATScout]", "Cost = 5"}));
    RulesDocument document = loadRulesFile(dir / "Rules.txt");
    document.setValue(25, Field::Cost, "9");
    document.setValue(0, Field::Cost, "6");
    const struct {
        std::string now;  // the file when the save comes
        std::string why;
    } cases[] = {
        {crLf({"[HKScoutRenamed]", "Cost = 1", "BuildTime = 2", "[ATScout]", "Cost = 5"}),
         "Rules.txt has no section for Harkonnen/Scout ([HKScout]) any more"},
        {crLf({"[HKScout]", "BuildTime = 2", "[ATScout]", "Cost = 5"}),
         "Harkonnen/Scout has no cost line in Rules.txt to change any more"},
        {crLf({"[HKScout]", "CostMultiplier = 1", "BuildTime = 2", "[ATScout]", "Cost = 5"}),
         "Rules.txt gives Harkonnen/Scout its cost in a line keyed \"CostMultiplier\", not "
         "\"Cost\", and a save changes no such line any more"},
    };
    for (const auto& c : cases) {
        test::writeBytes(dir / "Rules.txt", c.now);
        try {
            saveRulesFile(document);
            ADD_FAILURE() << "saved: " << c.why;
        } catch (const ENotWritten& e) {
            EXPECT_EQ(e.reasons, std::vector<std::string>{c.why});
            EXPECT_EQ(std::string(e.what()), c.why + "\nNothing was written");
        }
        EXPECT_EQ(test::readBytes(dir / "Rules.txt"), c.now);
        EXPECT_EQ(test::names(dir.path()), std::set<std::string>{"Rules.txt"});
        EXPECT_TRUE(document.hasUnsavedValues());
    }
}

}  // namespace
}  // namespace rules
