#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "rules/Rules.h"

namespace rules {
namespace {

using test::CrLf;

struct Edit {
    int index;
    std::string cost;
    std::string buildTime;
};

struct SaveCase {
    const char* what;
    std::string input;
    std::vector<Edit> edits;
    std::string output;
};

const SaveCase kSaveCases[] = {
    {"every line ends with CR LF, a lone LF stays", "a\rb\r\nc\nd", {}, "a\r\nb\r\nc\nd\r\n"},
    {"everything from 0x1A on is dropped", "a\r\nb\x1A\r\njunk\r\n", {}, "a\r\nb\r\n"},
    {"lines of values nobody changed are copied, whatever their layout",
     CrLf({"[ATScout]", "Cost  = 500", "BuildTime=20"}),
     {},
     CrLf({"[ATScout]", "Cost  = 500", "BuildTime=20"})},
    {"a changed value is written in the standard layout",
     CrLf({"[ATScout]", "Cost=500", "BuildTime=20"}),
     {{0, "600", ""}},
     CrLf({"[ATScout]", "Cost = 600", "BuildTime=20"})},
    {"edited values replace the lines",
     CrLf({"[ATScout]", "Health = 5", "Cost = 1", "BuildTime = 2", "Speed = 3"}),
     {{0, "750", "15"}},
     CrLf({"[ATScout]", "Health = 5", "Cost = 750", "BuildTime = 15", "Speed = 3"})},
    {"empty values are written as they are",
     CrLf({"[ATScout]", "Cost = 1", "BuildTime = 2"}),
     {{0, "", "x y"}},
     CrLf({"[ATScout]", "Cost = ", "BuildTime = x y"})},
    {"cost lines of other sections are copied",
     CrLf({"[Harvester]", "Cost=1", "[ATScout]", "Cost = 1"}),
     {{0, "5", "6"}},
     CrLf({"[Harvester]", "Cost=1", "[ATScout]", "Cost = 5"})},
    {"a cost line after the build time is copied",
     CrLf({"[ATScout]", "Cost = 1", "BuildTime = 2", "Cost=3"}),
     {{0, "9", "8"}},
     CrLf({"[ATScout]", "Cost = 9", "BuildTime = 8", "Cost=3"})},
    {"a lower index after an open section is copied",
     CrLf({"[HKScout]", "Cost = 1", "[ATScout]", "Cost = 2", "BuildTime = 3"}),
     {{25, "10", "11"}, {0, "20", "30"}},
     CrLf({"[HKScout]", "Cost = 10", "[ATScout]", "Cost = 2", "BuildTime = 3"})},
    {"a higher index after an open section is rewritten",
     CrLf({"[ATScout]", "Cost = 1", "[HKScout]", "Cost = 2", "BuildTime = 3"}),
     {{0, "a", "b"}, {25, "c", "d"}},
     CrLf({"[ATScout]", "Cost = a", "[HKScout]", "Cost = c", "BuildTime = d"})},
    {"no lines are added",
     CrLf({"[ATScout]", "BuildTime = 2"}),
     {{0, "9", "8"}},
     CrLf({"[ATScout]", "BuildTime = 8"})},
    {"a section running to the end is written once",
     "x\r\n[ATScout]\r\nCost = 1",
     {{0, "5", "6"}},
     CrLf({"x", "[ATScout]", "Cost = 5"})},
    {"a header on the last line is written once",
     "x\r\n[ATScout]",
     {{0, "5", "6"}},
     CrLf({"x", "[ATScout]"})},
    {"empty file", "", {}, ""},
};

TEST(Saver, RewritesTheRulesFile) {
    for (const SaveCase& c : kSaveCases) {
        test::TempDir dir;
        test::WriteBytes(dir / "Rules.txt", c.input);
        BuildCatalogue();
        LoadRules(dir.Path());
        for (const Edit& e : c.edits) {
            CurrentUnits[std::size_t(e.index)].Cost = e.cost;
            CurrentUnits[std::size_t(e.index)].BuildTime = e.buildTime;
        }
        const std::vector<TUnit> loaded = LoadedUnits;

        EXPECT_EQ(SaveRulesToBytes(c.input), c.output) << c.what;
        SaveRules(dir.Path());

        EXPECT_EQ(test::ReadBytes(dir / "Rules.txt"), c.output) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "Rules2.txt")) << c.what;
        // The "Default" values stay those read from the file.
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(LoadedUnits[i].Cost, loaded[i].Cost) << c.what;
            EXPECT_EQ(LoadedUnits[i].BuildTime, loaded[i].BuildTime) << c.what;
        }
    }
}

// Other programs may change the file while the editor has it open; a save writes only the
// values changed here and takes every other line from the file as it is then.
TEST(Saver, KeepsWhatOthersWroteSinceTheLoad) {
    test::TempDir dir;
    test::WriteBytes(dir / "Rules.txt", CrLf({"[ATScout]", "Cost = 1", "[HKScout]", "Cost=500"}));
    BuildCatalogue();
    LoadRules(dir.Path());
    CurrentUnits[25].BuildTime = "9";  // an edit of a unit whose section has no build-time line
    test::WriteBytes(dir / "Rules.txt", CrLf({"[ATScout]", "Cost = 7", "[HKScout]", "Cost=500",
                                              "[ATTrike]", "Cost = 30", "BuildTime = 4"}));
    SaveRules(dir.Path());
    EXPECT_EQ(test::ReadBytes(dir / "Rules.txt"),
              CrLf({"[ATScout]", "Cost = 7", "[HKScout]", "Cost=500", "[ATTrike]", "Cost = 30",
                    "BuildTime = 4"}));

    CurrentUnits[25].Cost = "600";
    SaveRules(dir.Path());
    EXPECT_EQ(test::ReadBytes(dir / "Rules.txt"),
              CrLf({"[ATScout]", "Cost = 7", "[HKScout]", "Cost = 600", "[ATTrike]", "Cost = 30",
                    "BuildTime = 4"}));
}

// A saved value is what the file holds: setting the start value back ("Default") is a change
// that the next save writes.
TEST(Saver, WritesTheStartValueBackAfterASave) {
    test::TempDir dir;
    test::WriteBytes(dir / "Rules.txt", CrLf({"[ATScout]", "Cost = 1", "BuildTime = 2"}));
    BuildCatalogue();
    LoadRules(dir.Path());
    CurrentUnits[0].Cost = "9";
    SaveRules(dir.Path());
    EXPECT_EQ(test::ReadBytes(dir / "Rules.txt"), CrLf({"[ATScout]", "Cost = 9", "BuildTime = 2"}));

    CurrentUnits[0] = LoadedUnits[0];
    SaveRules(dir.Path());
    EXPECT_EQ(test::ReadBytes(dir / "Rules.txt"), CrLf({"[ATScout]", "Cost = 1", "BuildTime = 2"}));
}

}  // namespace
}  // namespace rules
