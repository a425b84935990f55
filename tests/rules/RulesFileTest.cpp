/*
 * Checks how a rules file is found in a folder whatever the case of its name, and how a save
 * replaces it without harming its neighbours. The tests put real files in a temporary folder, load
 * them into the shared CurrentUnits, change the cost of unit 0, save, and compare the bytes of the
 * files and the names left in the folder. BuildCatalogue and then LoadRules must run before an
 * edit, because the load fills CurrentUnits from the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "rules/Rules.h"

namespace fs = std::filesystem;

namespace rules {
namespace {

using test::crLf;
using test::names;
using test::section;

// Turns the outcome of a save into a number that a test can compare: 0 when SaveRules returns,
// otherwise the code of the EInOutError. An exception of another type passes through and fails the
// test.
int saveErrorCode(const fs::path& dir) {
    try {
        SaveRules(dir);
    } catch (const EInOutError& e) {
        return e.ErrorCode;
    }
    return 0;
}

struct CaseRow {
    std::vector<std::string> present;  // each file's cost is its position in this list
    // Must be one of the names in present, since its position there is the cost that the load is
    // expected to give.
    std::string chosen;
};

TEST(RulesFile, IsFoundWhateverTheCaseAndSavedUnderItsName) {
    // The last two rows fix the order of preference: "Rules.txt" wins over both other spellings,
    // and without it "rules.txt" wins over "RULES.TXT", though it is written to the folder second.
    const CaseRow rows[] = {
        {{"RULES.TXT"}, "RULES.TXT"},
        {{"rUlEs.TxT"}, "rUlEs.TxT"},
        {{"rules.txt", "Rules.txt", "RULES.TXT"}, "Rules.txt"},
        {{"RULES.TXT", "rules.txt"}, "rules.txt"},
    };
    for (const CaseRow& row : rows) {
#ifdef _WIN32
        // A Windows folder cannot hold two spellings of one name.
        if (row.present.size() > 1) {
            continue;
        }
#endif
        test::TempDir dir;
        // A decoy whose name merely begins like the rules file. Its cost "x" matches no position,
        // so loading it by mistake would show.
        test::writeBytes(dir / "Rules.txt.bak", section("x"));
        for (std::size_t n = 0; n < row.present.size(); ++n) {
            test::writeBytes(dir / row.present[n], section(std::to_string(n)));
        }
        BuildCatalogue();
        LoadRules(dir.path());
        // In the third row "Rules.txt" stands at position 1, so the loaded cost must be "1".
        const std::size_t chosen = std::size_t(
            std::find(row.present.begin(), row.present.end(), row.chosen) - row.present.begin());
        EXPECT_EQ(CurrentUnits[0].Cost, std::to_string(chosen)) << row.chosen;

        CurrentUnits[0].Cost = "saved";
        SaveRules(dir.path());
        // The folder must hold the same names as before: the save neither changes the spelling nor
        // leaves its copy behind.
        std::set<std::string> expectedNames(row.present.begin(), row.present.end());
        expectedNames.insert("Rules.txt.bak");
        EXPECT_EQ(names(dir.path()), expectedNames) << row.chosen;
        // Only the chosen file may change; each other spelling keeps its own position as cost.
        for (std::size_t n = 0; n < row.present.size(); ++n) {
            EXPECT_EQ(test::readBytes(dir / row.present[n]),
                      section(n == chosen ? "saved" : std::to_string(n)))
                << row.present[n];
        }
    }
}

TEST(RulesFile, NamesEverySpellingAFolderHolds) {
    const std::vector<std::vector<std::string>> rows = {
        {}, {"rules.TXT"}, {"rules.txt", "Rules.txt", "RULES.TXT"}};
    for (const std::vector<std::string>& present : rows) {
#ifdef _WIN32
        if (present.size() > 1) {
            continue;
        }
#endif
        test::TempDir dir;
        test::writeBytes(dir / "Rules.txt.bak", section("x"));
        for (const std::string& name : present) {
            test::writeBytes(dir / name, section("1"));
        }
        // The vectors are compared element by element, so the order counts too. Upper case sorts
        // before lower case: "RULES.TXT", "Rules.txt", "rules.txt".
        std::vector<std::string> sorted = present;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(rulesFileNames(dir.path()), sorted);
    }
}

// Starts each test with cost 1 on disk and an unsaved cost 2 in memory, so a file's content tells
// whether the save replaced it.
class AtomicSave : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeBytes(dir_ / "Rules.txt", section("1"));
        BuildCatalogue();
        LoadRules(dir_.path());
        CurrentUnits[0].Cost = "2";
    }

    test::TempDir dir_;
};

TEST_F(AtomicSave, KeepsThePermissionBits) {
#ifdef _WIN32
    // The skip returns from the test body, so the rest is compiled on Windows but not run.
    GTEST_SKIP() << "Windows files have no permission bits";
#endif
    // 0666 would come back as 0644 if the umask got a say.
    for (fs::perms bits : {fs::perms(0640), fs::perms(0666)}) {
        fs::permissions(dir_ / "Rules.txt", bits);
        SaveRules(dir_.path());
        EXPECT_EQ(fs::status(dir_ / "Rules.txt").permissions(), bits);
    }
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt"), section("2"));
}

// "Rules2.txt" may well be a modder's second rules file, and a copy left by a save that died is
// no different to look at: whatever has the copy's name is never opened, replaced or removed.
// The copy takes the next free name.
TEST_F(AtomicSave, KeepsAFileNamedLikeTheCopy) {
    const std::string mine = crLf({"[ATScout]", "Cost = mine"});
    test::writeBytes(dir_ / "Rules2.txt", mine);
    test::writeBytes(dir_ / "Rules2-2.txt", mine);
    // With the first two copy names taken, the save has to go on to a third, which must be gone
    // again afterwards.
    SaveRules(dir_.path());
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt"), section("2"));
    EXPECT_EQ(test::readBytes(dir_ / "Rules2.txt"), mine);
    EXPECT_EQ(test::readBytes(dir_ / "Rules2-2.txt"), mine);
    EXPECT_EQ(names(dir_.path()),
              (std::set<std::string>{"Rules.txt", "Rules2.txt", "Rules2-2.txt"}));
}

// "Rules2.txt" may be another name of the rules file itself (a hard link): it is passed over
// like any other file, without waiting for it, keeps the old content, and the save says that
// the file had one other name.
TEST_F(AtomicSave, ACopyNameThatIsAHardLinkOfTheRulesFileIsPassedOverAndReported) {
    fs::create_hard_link(dir_ / "Rules.txt", dir_ / "Rules2.txt");
    // With no time to wait, a save that took the linked name for another save's copy would fail
    // here instead of passing it over.
    const SaveReport report =
        saveRulesFile(dir_ / "Rules.txt", defaultDocument(),
                      {.backupSuffix = "", .wait = std::chrono::milliseconds(0)});
    EXPECT_EQ(report.otherLinks, 1u);
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt"), section("2"));
    // The old content survives because the save puts a new file under the name; writing in place
    // would show cost 2 through both links.
    EXPECT_EQ(test::readBytes(dir_ / "Rules2.txt"), section("1"));
    EXPECT_EQ(names(dir_.path()), (std::set<std::string>{"Rules.txt", "Rules2.txt"}));
}

// A rules file called like the copy is saved through a copy of another name.
TEST_F(AtomicSave, SavesARulesFileNamedLikeTheCopy) {
    fs::rename(dir_ / "Rules.txt", dir_ / "Rules2.txt");
    // Loaded by path, since the file no longer has a name that LoadRules looks for. The document
    // remembers where it came from, so the save below needs no path.
    RulesDocument document = loadRulesFile(dir_ / "Rules2.txt");
    document.setValue(0, Field::Cost, "2");
    saveRulesFile(document);
    EXPECT_EQ(test::readBytes(dir_ / "Rules2.txt"), section("2"));
    EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Rules2.txt"});
}

TEST_F(AtomicSave, NeverWritesThroughATemporaryFileLink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows and Wine has none";
#endif
    test::TempDir elsewhere;
    test::writeBytes(elsewhere / "victim", "keep");
    // The link sits on the first name the copy would take. Opening it for writing would follow it
    // and overwrite the victim.
    fs::create_symlink(elsewhere / "victim", dir_ / "Rules2.txt");
    SaveRules(dir_.path());
    EXPECT_EQ(test::readBytes(elsewhere / "victim"), "keep");
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt"), section("2"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "Rules2.txt"));
    EXPECT_EQ(names(dir_.path()), (std::set<std::string>{"Rules.txt", "Rules2.txt"}));
}

TEST_F(AtomicSave, KeepsALinkedRulesFileALink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows and Wine has none";
#endif
    test::TempDir elsewhere;
    // Moving the file between the two temporary folders works only if they are on one file system;
    // otherwise the rename throws.
    fs::rename(dir_ / "Rules.txt", elsewhere / "real.txt");
    fs::create_symlink(elsewhere / "real.txt", dir_ / "Rules.txt");
    SaveRules(dir_.path());
    // Renaming a copy over the link would turn it into a plain file and leave the real one with
    // cost 1, so the save has to replace the link's target.
    EXPECT_TRUE(fs::is_symlink(dir_ / "Rules.txt"));
    EXPECT_EQ(test::readBytes(elsewhere / "real.txt"), section("2"));
    EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Rules.txt"});
    EXPECT_EQ(names(elsewhere.path()), std::set<std::string>{"real.txt"});
}

TEST_F(AtomicSave, AFolderNamedLikeTheCopyIsPassedOver) {
    // The inner folder makes the outer one non-empty, and its survival shows that nothing was
    // cleared to free the name.
    fs::create_directories(dir_ / "Rules2.txt" / "inside");
    EXPECT_EQ(saveErrorCode(dir_.path()), 0);
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt"), section("2"));
    EXPECT_TRUE(fs::is_directory(dir_ / "Rules2.txt" / "inside"));
}

TEST_F(AtomicSave, ARulesFileThatIsAFolderIsRefusedAndNothingIsMade) {
    fs::remove(dir_ / "Rules.txt");
    fs::create_directory(dir_ / "Rules.txt");
    try {
        LoadRules(dir_.path());
        ADD_FAILURE() << "a directory loaded as rules file";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    // The edit from SetUp is still pending, so this save has something to write and must fail
    // without leaving a copy beside the folder.
    EXPECT_EQ(saveErrorCode(dir_.path()), 5);
    EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Rules.txt"});
}

}  // namespace
}  // namespace rules
