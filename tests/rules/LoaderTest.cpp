/*
 * Pins down how a rules file is read, down to odd line ends, the 0x1A end mark and sections out of
 * order. One table of inputs and expected values is run three ways: through a file and the default
 * document, through bytes, and through bytes shifted across the edge of a small buffer with each
 * line scan. expectLoaded does the comparing for all three, so a new case in the table is covered
 * by each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "rules/Rules.h"
#include "rules/internal/Loading.h"
#include "rules/internal/TextFile.h"

namespace rules {
namespace {

using test::crLf;

// A unit listed here had its header matched, even if both values are empty; such a unit still gets
// its name.
struct Found {
    int index;
    std::string cost;
    std::string buildTime;
};

struct LoadCase {
    const char* what;
    std::string file;
    std::vector<Found> found;  // every other unit must stay empty
};

// Values start at a fixed position, after the length of "Cost = " (7) or "BuildTime = " (12).
// "Cost=500" thus gives "0", "BuildTime=20" gives nothing, and "Cost  = 500" gives " 500". Within
// a section the scan ends at the build time or at another header line, so a cost further down is
// not read. Once a section has been open, a header of a lower catalogue index is passed over:
// [ATScout] (0) after [HKScout] (25) loads nothing, while the reverse order loads both.
const LoadCase kLoadCases[] = {
    {"plain section", crLf({"[ATScout]", "Cost = 500", "BuildTime = 20"}), {{0, "500", "20"}}},
    {"value is taken by position", crLf({"[ATScout]", "Cost=500", "BuildTime=20"}), {{0, "0", ""}}},
    {"two spaces before the equals sign", crLf({"[ATScout]", "Cost  = 500"}), {{0, " 500", ""}}},
    {"trailing comment is part of the value",
     crLf({"[ATScout]", "Cost = 500 // cheap", "BuildTime = 20 "}),
     {{0, "500 // cheap", "20 "}}},
    {"short lines give empty values", crLf({"[ATScout]", "Cost", "BuildTime = "}), {{0, "", ""}}},
    {"build time before cost ends the scan",
     crLf({"[ATScout]", "BuildTime = 20", "Cost = 500"}),
     {{0, "", "20"}}},
    {"header of a lower index after an open section is not loaded",
     crLf({"[HKScout]", "Cost = 1", "[ATScout]", "Cost = 2", "BuildTime = 3"}),
     {{25, "1", ""}}},
    {"header of a higher index after an open section is loaded",
     crLf({"[ATScout]", "Cost = 1", "[HKScout]", "Cost = 2", "BuildTime = 3"}),
     {{0, "1", ""}, {25, "2", "3"}}},
    {"an other section ends the scan",
     crLf({"[ATScout]", "Cost = 1", "[Harvester]", "Cost = 7", "BuildTime = 5"}),
     {{0, "1", ""}}},
    {"a leading-space header ends the scan",
     crLf({"[HKScout]", "Cost = 1", " [Harvester]", "BuildTime = 5"}),
     {{25, "1", ""}}},
    {"the later of two sections wins",
     crLf({"[ATScout]", "Cost = 1", "BuildTime = 2", "[ATScout]", "Cost = 3", "BuildTime = 4"}),
     {{0, "3", "4"}}},
    {"cost after the build time is not seen",
     crLf({"[ATScout]", "Cost = 1", "BuildTime = 2", "Cost = 3"}),
     {{0, "1", "2"}}},
    {"header on the last line, without line end", "x\r\n[ATScout]", {{0, "", ""}}},
    {"section to the end of the file", "[ATScout]\r\nCost = 9", {{0, "9", ""}}},
    {"empty file", "", {}},
    {"trailing space after the bracket", crLf({"[ATScout] ", "Cost = 1"}), {}},
    {"leading space must match exactly",
     crLf({"[ATMongoose]", "Cost = 1", " [ATScout]", "Cost = 2", " [ATMongoose]", "Cost = 3"}),
     {{6, "3", ""}}},
    {"the whole line with its comment is the header",
     crLf({"[GUNIABTank]", "Cost = 1", "[GUNIABTank] //this unit needs to be spectacular!!!!!!!!",
           "Cost = 2"}),
     {{81, "2", ""}}},
    {"a lone line feed does not end a line", "[ATScout]\nCost = 1\r\n", {}},
    {"0x1A ends the file",
     "[ATScout]\r\nCost = 1\r\n\x1A"
     "BuildTime = 2\r\n",
     {{0, "1", ""}}},
    {"0x1A inside a value line ends it and the file",
     "[ATScout]\r\nCost = 1\x1A"
     "0\r\nBuildTime = 2",
     {{0, "1", ""}}},
    {"0x1A between CR and LF", "[ATScout]\r\x1A\nCost = 1", {{0, "", ""}}},
    {"a lone CR ends a line", "[ATScout]\rCost = 1\rBuildTime = 2\r", {{0, "1", "2"}}},
    {"LF CR: the LF stays in the line before",
     "[ATScout]\r\n\rCost = 1\n\rBuildTime = 2",
     {{0, "1\n", "2"}}},
    {"only one LF after a CR is skipped",
     "[ATScout]\r\n\nCost = 1\r\n\n\nBuildTime = 2\r\nBuildTime = 3",
     {{0, "", "3"}}},
    {"keys and headers inside a line count for nothing",
     crLf({"x [ATScout]", "Cost = 1", "[ATScout]", "x Cost = 2", " Cost = 3", "\tBuildTime = 4",
           "Cost = 5"}),
     {{0, "5", ""}}},
    {"a value line longer than a small buffer",
     "[ATScout]\r\nCost = " + std::string(700, '7') + "\r\nBuildTime = 2",
     {{0, std::string(700, '7'), "2"}}},
};

void expectLoaded(const LoadCase& c, const RulesDocument& document) {
    // Starts with every unit empty, so a value that lands in a unit the case does not list fails
    // as well.
    std::vector<TUnit> expected(86);
    for (const Found& f : c.found) {
        expected[std::size_t(f.index)] = {UnitCatalogue[std::size_t(f.index)].DisplayName, f.cost,
                                          f.buildTime};
    }
    for (std::size_t i = 0; i < 86; ++i) {
        const int unit = static_cast<int>(i);
        // Straight after a load nothing has been edited, so the current and the loaded values must
        // be the same.
        for (const TUnit* got : {&document.current(unit), &document.loaded(unit)}) {
            EXPECT_EQ(got->Name, expected[i].Name) << c.what << ", unit " << i;
            EXPECT_EQ(got->Cost, expected[i].Cost) << c.what << ", unit " << i;
            EXPECT_EQ(got->BuildTime, expected[i].BuildTime) << c.what << ", unit " << i;
        }
    }
}

TEST(Loader, ReadsValuesFromAFile) {
    for (const LoadCase& c : kLoadCases) {
        test::TempDir dir;
        test::writeBytes(dir / "Rules.txt", c.file);
        // Refills the default tables with empty units, as they are shared by the whole process and
        // would otherwise still hold the values of the case before.
        BuildCatalogue();
        LoadRules(dir.path());
        expectLoaded(c, defaultDocument());
    }
}

TEST(Loader, ReadsValuesFromBytes) {
    for (const LoadCase& c : kLoadCases) {
        // Each call returns a document of its own, so no table has to be reset between cases.
        expectLoaded(c, loadRulesFromBytes(c.file));
    }
}

// Behind a first line of each length around a small buffer's size, every case's lines, line
// ends and CR LF pairs fall across the buffer's edge and the scan's blocks at every offset;
// every way of scanning loads the same values.
TEST(Loader, ReadsValuesAcrossBufferEdgesWithEveryScan) {
    const std::size_t size = LineReader::kMinBufferSize;
    // The case starts two bytes after the padding. With pad at size - 1 the CR is the last byte of
    // the first buffer and its LF the first of the next; with size - 2 the case itself begins
    // exactly at the edge. The minimum size must be at least 70, because the unsigned subtraction
    // would wrap and the loop would not run at all.
    for (std::size_t pad = size - 70; pad <= size + 2; ++pad) {
        // A line of "p" is neither a header nor a value line, so it moves the case along without
        // changing what is loaded.
        const std::string first = std::string(pad, 'p') + "\r\n";
        for (const LoadCase& c : kLoadCases) {
            for (const LineScan scan : kLineScans) {
                // The same case runs once for each padding and scan, so a failure needs both to be
                // traced.
                SCOPED_TRACE(testing::Message()
                             << "after " << pad << " bytes, " << lineScanName(scan));
                // The buffer size is passed along too; with the default one the padding would not
                // bring the case to an edge.
                expectLoaded(c, loadRulesFromBytes(first + c.file, size, scan));
            }
        }
    }
}

}  // namespace
}  // namespace rules
