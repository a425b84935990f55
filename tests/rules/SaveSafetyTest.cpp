// What a save guarantees beyond writing the right lines: it waits for other saves of the file,
// never takes another save's copy for a stale one, keeps the file's owner, attributes and
// read-only state, and can keep the replaced file as a backup.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "TempDir.h"
#include "rules/Rules.h"
#ifdef _WIN32
#include "rules/windows/Handle.h"
#else
#include "rules/posix/UniqueFd.h"
#endif

namespace fs = std::filesystem;

namespace rules {
namespace {

using test::names;
using test::section;

#ifdef _WIN32
using Held = UniqueHandle;

// A running save holds its copy open and lets nobody delete it; that is what other saves wait
// for.
Held holdLikeASave(const fs::path& rulesFile) {
    Held held(::CreateFileW((rulesFile.parent_path() / "Rules2.txt").c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(held.valid());
    return held;
}

// Another program reading the file, sharing it as programs usually do: not for deletion.
Held openForReading(const fs::path& path) {
    Held held(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(held.valid());
    return held;
}
#else
using Held = UniqueFd;

// A running save holds the rules file locked.
Held holdLikeASave(const fs::path& rulesFile) {
    Held fd(::open(rulesFile.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_GE(fd.get(), 0) << rulesFile;
    EXPECT_EQ(::flock(fd.get(), LOCK_EX), 0) << rulesFile;
    return fd;
}

Held openForReading(const fs::path& path) {
    Held fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_GE(fd.get(), 0) << path;
    return fd;
}
#endif

#ifndef _WIN32
// Runs a shell command and gives back what it printed; "" when it could not run.
std::string output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::array<char, 256> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        out += buffer.data();
    }
    return out;
}
#endif

#ifdef _WIN32
// A save on Windows makes a new file, which takes the folder's inherited ACL (README says so).
constexpr char kNotKeptOnWindows[] = "owner, extended attributes and ACLs are not kept on Windows";
#endif

class SaveSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeBytes(file(), section("1"));
        BuildCatalogue();
        LoadRules(dir_.path());
        CurrentUnits[0].Cost = "2";
    }

    fs::path file() const { return dir_ / "Rules.txt"; }

    // The file error's text, or "" after a save.
    std::string save(const SaveOptions& options = {}) const {
        try {
            saveRulesFile(file(), defaultDocument(), options);
        } catch (const EInOutError& e) {
            return e.what();
        }
        return {};
    }

    test::TempDir dir_;
};

TEST_F(SaveSafety, WaitsForAnotherSaveOfTheFileAndThenGivesUpChangingNothing) {
    const Held held = holdLikeASave(file());
    EXPECT_EQ(save({.backupSuffix = {}, .wait = std::chrono::milliseconds(200)}),
              "File is being saved by another program");
    EXPECT_EQ(test::readBytes(file()), section("1"));
}

// A copy someone holds is a save in progress, perhaps of another rules file in the same
// folder: removing it would let that save rename a half-written file into place. On Windows
// the held copy is the lock, and the save waits for it; elsewhere the lock is on the rules
// file, and the save makes its copy under another name.
TEST_F(SaveSafety, NeverRemovesTheCopyOfARunningSave) {
    test::writeBytes(dir_ / "Rules2.txt", "another save's copy");
#ifdef _WIN32
    const Held held = holdLikeASave(file());
    EXPECT_EQ(save({.backupSuffix = {}, .wait = std::chrono::milliseconds(200)}),
              "File is being saved by another program");
    EXPECT_EQ(test::readBytes(file()), section("1"));
#else
    const Held held = holdLikeASave(dir_ / "Rules2.txt");
    EXPECT_EQ(save({.backupSuffix = {}, .wait = std::chrono::milliseconds(200)}), "");
    EXPECT_EQ(test::readBytes(file()), section("2"));
#endif
    EXPECT_EQ(test::readBytes(dir_ / "Rules2.txt"), "another save's copy");
}

// Whatever the system allows, the report is true and nothing is left half done: POSIX
// systems replace a file that is open (the reader keeps the old one); Windows does not, and
// the save gives up once the reader has kept the file past the wait.
TEST_F(SaveSafety, AReaderHoldingTheFileGetsATrueReport) {
    const Held reader = openForReading(file());
    const std::string report = save({.backupSuffix = {}, .wait = std::chrono::milliseconds(200)});
#ifdef _WIN32
    EXPECT_EQ(report, "File access denied");
    EXPECT_EQ(test::readBytes(file()), section("1"));
#else
    EXPECT_EQ(report, "");
    EXPECT_EQ(test::readBytes(file()), section("2"));
#endif
    EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Rules.txt"});
}

// Where a folder allows the rename, a file that may not be written would still be replaced;
// a read-only file must stay as it is, for the administrator too.
TEST_F(SaveSafety, ReadOnlyFileIsAccessDenied) {
    fs::permissions(file(), fs::perms(0444));
    const fs::perms before = fs::status(file()).permissions();
    EXPECT_EQ(save(), "File access denied");
    EXPECT_EQ(test::readBytes(file()), section("1"));
    EXPECT_EQ(fs::status(file()).permissions(), before);
    EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Rules.txt"});
    fs::permissions(file(), fs::perms(0644));
}

TEST_F(SaveSafety, KeepsOwnerAndGroup) {
#ifdef _WIN32
    GTEST_SKIP() << kNotKeptOnWindows;
#else
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file another owner to begin with";
    }
    ASSERT_EQ(::chown(file().c_str(), 1000, 1001), 0);
    ASSERT_EQ(save(), "");
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1000u);
    EXPECT_EQ(st.st_gid, 1001u);
    EXPECT_EQ(test::readBytes(file()), section("2"));
#endif
}

TEST_F(SaveSafety, KeepsExtendedAttributes) {
#ifdef _WIN32
    GTEST_SKIP() << kNotKeptOnWindows;
#else
    if (::setxattr(file().c_str(), "user.krvn.note", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "this file system has no user attributes";
    }
    ASSERT_EQ(save(), "");
    char value[16] = {};
    EXPECT_EQ(::getxattr(file().c_str(), "user.krvn.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
#endif
}

// Also the case where the folder hands new files an ACL of its own: the file's own must win.
TEST_F(SaveSafety, KeepsTheAccessControlList) {
#ifdef _WIN32
    GTEST_SKIP() << kNotKeptOnWindows;
#else
    const std::string name = file().string();
    const std::string folder = dir_.path().string();
    if (output("setfacl -m u:1000:r--,g::r--,m::r-- '" + name + "' && echo ok") != "ok\n" ||
        output("setfacl -d -m u:1000:rw-,g::rw- '" + folder + "' && echo ok") != "ok\n") {
        GTEST_SKIP() << "setfacl is missing or this file system has no ACLs";
    }
    const std::string before = output("getfacl -cp '" + name + "'");
    ASSERT_EQ(save(), "");
    EXPECT_EQ(output("getfacl -cp '" + name + "'"), before);
    EXPECT_EQ(test::readBytes(file()), section("2"));
#endif
}

// A backup name that is the rules file's own or one the save may give its copy would make the
// save replace the file with itself ("Rules" with "2.txt"): refused before anything is written.
TEST_F(SaveSafety, RefusesABackupNameTheSaveNeedsItself) {
    fs::rename(file(), dir_ / "Rules");
    RulesDocument document = loadRulesFile(dir_ / "Rules");
    document.setValue(0, Field::Cost, "2");
    const struct {
        std::string suffix;
        std::string why;
    } cases[] = {
        {"2.txt",
         "the backup Rules2.txt would take a name that a save gives its temporary copy "
         "(Rules2.txt, Rules2-2.txt, ...)"},
        {"2-7.TXT",
         "the backup Rules2-7.TXT would take a name that a save gives its temporary "
         "copy (Rules2.txt, Rules2-2.txt, ...)"},
        {"/x",
         "the suffix \"/x\" holds a path separator, but a backup is kept beside the rules "
         "file, under its name and the suffix"},
    };
    for (const auto& c : cases) {
        try {
            saveRulesFile(dir_ / "Rules", document, {.backupSuffix = c.suffix});
            ADD_FAILURE() << c.suffix << " was taken";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), "Invalid filename: " + c.why);
        }
        EXPECT_EQ(test::readBytes(dir_ / "Rules"), section("1")) << c.suffix;
        EXPECT_EQ(names(dir_.path()), std::set<std::string>{"Rules"}) << c.suffix;
    }
    EXPECT_EQ(whyNotBackup(dir_ / "Rules", ".bak"), std::nullopt);
}

// A folder where the backup goes cannot be replaced; the error names it, so that the user
// knows what is in the way, and nothing changes.
TEST_F(SaveSafety, ABackupNameThatIsAFolderIsNamedAndNothingChanges) {
    fs::create_directory(dir_ / "Rules.txt.bak");
    test::writeBytes(dir_ / "Rules.txt.bak" / "mine.txt", "x");
    EXPECT_EQ(save({.backupSuffix = ".bak"}), "File access denied: the backup " +
                                                  displayName(dir_ / "Rules.txt.bak") +
                                                  " is a folder, not a file");
    EXPECT_EQ(test::readBytes(file()), section("1"));
    EXPECT_EQ(names(dir_.path()), (std::set<std::string>{"Rules.txt", "Rules.txt.bak"}));
    EXPECT_EQ(names(dir_ / "Rules.txt.bak"), std::set<std::string>{"mine.txt"});
}

TEST_F(SaveSafety, KeepsTheReplacedFileAsBackup) {
    ASSERT_EQ(save({.backupSuffix = ".bak"}), "");
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt.bak"), section("1"));
    CurrentUnits[0].Cost = "3";
    ASSERT_EQ(save({.backupSuffix = ".bak"}), "");
    EXPECT_EQ(test::readBytes(dir_ / "Rules.txt.bak"), section("2"));
    EXPECT_EQ(test::readBytes(file()), section("3"));
    EXPECT_EQ(names(dir_.path()), (std::set<std::string>{"Rules.txt", "Rules.txt.bak"}));
}

}  // namespace
}  // namespace rules
