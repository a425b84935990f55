/*
 * Runs load and save against a full example rules file, working on a copy in a temporary folder so
 * that the example itself stays unchanged. The fixture keeps the original bytes and loads the copy
 * into the global tables; the tests then check those tables, or save and compare the file with the
 * original.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "rules/Rules.h"

namespace rules {
namespace {

// Splits at CR LF only: "a\r\nb" gives just "a", since text after the last CR LF is left out, and
// a lone LF stays inside its line.
std::vector<std::string> splitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

class ExampleRules : public ::testing::Test {
  protected:
    void SetUp() override {
        original_ = test::readBytes(std::filesystem::path(KRVN_EXAMPLES) / "Rules.txt");
        ASSERT_FALSE(original_.empty());
        test::writeBytes(dir_ / "Rules.txt", original_);
        BuildCatalogue();
        LoadRules(dir_.path());
    }

    test::TempDir dir_;
    std::string original_;
};

TEST_F(ExampleRules, LoadsEveryCatalogedUnit) {
    for (std::size_t i = 0; i < UnitCatalogue.size(); ++i) {
        EXPECT_EQ(CurrentUnits[i].Name, UnitCatalogue[i].DisplayName);
        EXPECT_FALSE(CurrentUnits[i].Cost.empty()) << UnitCatalogue[i].Header;
        EXPECT_FALSE(CurrentUnits[i].BuildTime.empty()) << UnitCatalogue[i].Header;
        EXPECT_EQ(LoadedUnits[i].Cost, CurrentUnits[i].Cost);
        EXPECT_EQ(LoadedUnits[i].BuildTime, CurrentUnits[i].BuildTime);
    }
}

TEST_F(ExampleRules, SavingWithoutEditsGivesTheFileBack) {
    SaveRules(dir_.path());
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt"), original_);
}

TEST_F(ExampleRules, SavingChangesOnlyTheEditedLines) {
    // Takes in both ends of the 86-entry catalogue, 0 and 85. Entry 6 has a header that starts
    // with a space, and entry 81 has one of 56 characters.
    const std::size_t edited[] = {0, 6, 47, 81, 85};
    for (std::size_t i : edited) {
        CurrentUnits[i].Cost = "C" + std::to_string(i);
        CurrentUnits[i].BuildTime = "B" + std::to_string(i);
    }
    SaveRules(dir_.path());

    const std::vector<std::string> before = splitCrLf(original_);
    const std::vector<std::string> after = splitCrLf(test::readBytes(dir_ / "Rules.txt"));
    // Equal line counts let the loop below compare by index; an added or removed line would shift
    // all that follow.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (std::size_t n = 0; n < before.size(); ++n) {
        if (before[n] != after[n]) {
            changed.push_back(after[n]);
        }
    }
    // Changed lines are collected in file order, so this list matches only if the file has these
    // sections in catalogue order, each with Cost before BuildTime.
    std::vector<std::string> expected;
    for (std::size_t i : edited) {
        expected.push_back("Cost = C" + std::to_string(i));
        expected.push_back("BuildTime = B" + std::to_string(i));
    }
    EXPECT_EQ(changed, expected);

    // Empties the tables first, so the values checked below can only come from the saved file.
    BuildCatalogue();
    LoadRules(dir_.path());
    EXPECT_EQ(CurrentUnits[81].Cost, "C81");
    EXPECT_EQ(CurrentUnits[47].BuildTime, "B47");
}

}  // namespace
}  // namespace rules
