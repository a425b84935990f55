#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Process.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

enum class Path { Rules, Temp, Folder };
enum class Left { Old, New };

// One system call of the saving child made to fail: the call, which file it must be about,
// which of those calls (1 = the first), the error, and what the user must then see ("" for a
// save that succeeds; {folder} stands for the rules file's folder) and have.
struct Fault {
    const char* syscall;
    Path path;
    int when;
    const char* error;
    const char* text;
    Left left;
};

std::ostream& operator<<(std::ostream& os, const Fault& f) {
    return os << f.syscall << " #" << f.when << " " << f.error;
}

// A file of a little over 2 MB takes several reads and writes of the 1 MB buffers, so later
// calls fail too, not only the first.
constexpr std::size_t kFileSize = (2 << 20) + 4096;

const Fault kFaults[] = {
    {"openat", Path::Rules, 1, "EACCES", "File access denied", Left::Old},
    {"openat", Path::Rules, 1, "EMFILE", "Too many open files", Left::Old},
    {"read", Path::Rules, 1, "EIO", "I/O error 1005", Left::Old},
    {"read", Path::Rules, 3, "EIO", "I/O error 1005", Left::Old},
    // The user is told which folder refuses the copy.
    {"openat", Path::Temp, 1, "EACCES",
     "File access denied: this user may not create files in the folder {folder}", Left::Old},
    {"openat", Path::Temp, 1, "ENOSPC", "Disk full", Left::Old},
    {"fchmod", Path::Temp, 1, "EPERM", "File access denied", Left::Old},
    {"write", Path::Temp, 1, "ENOSPC", "Disk full", Left::Old},
    {"write", Path::Temp, 2, "EIO", "I/O error 1005", Left::Old},
    {"write", Path::Temp, 3, "EDQUOT", "Disk full", Left::Old},
    {"fsync", Path::Temp, 1, "EIO", "I/O error 1005", Left::Old},
    {"close", Path::Temp, 1, "EIO", "I/O error 1005", Left::Old},
    {"rename", Path::Temp, 1, "EXDEV", "I/O error 1018", Left::Old},
    {"rename", Path::Temp, 1, "EACCES", "File access denied", Left::Old},
    // Once the new file is in place the save has happened: the folder is synced where it can
    // be, and a failure to do so is no reason to tell the user that the save failed. (The
    // first open of the folder is the search for the rules file.)
    {"fsync", Path::Folder, 1, "EIO", "", Left::New},
    {"openat", Path::Folder, 2, "EACCES", "", Left::New},
    // Keeping the owner is done where allowed, and not being allowed is no error.
    {"fchown", Path::Temp, 1, "EPERM", "", Left::New},
};

class InjectedFailure : public SaveFaults, public ::testing::WithParamInterface<Fault> {
  protected:
    std::string pathOf(Path path) const {
        switch (path) {
            case Path::Rules:
                return rulesFile().string();
            case Path::Temp:
                return (dir_ / "Rules2.txt").string();
            case Path::Folder:
                return dir_.path().string();
        }
        return {};
    }
};

bool canTrace() {
    return isInstalled("strace") && runToEnd({"strace", "-o", "/dev/null", "true"}).exitCode == 0;
}

// LeakSanitizer stops the world with ptrace, which a traced process cannot do.
std::vector<std::string> tracedEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"};
}

TEST_P(InjectedFailure, IsReportedAndKeepsTheRulesFileWhole) {
    if (!canTrace()) {
        GTEST_SKIP() << "strace is missing or cannot trace here (scripts/install-deps installs it)";
    }
    const Fault& fault = GetParam();
    const RulesPair pair = makeRulesPair(kFileSize);
    writeRules(pair.before);

    const std::string syscall = fault.syscall;
    const Outcome outcome = runToEnd(
        {"strace", "-f", "-qq", "-o", "/dev/null", "-P", pathOf(fault.path), "-e",
         "trace=" + syscall, "-e",
         "inject=" + syscall + ":error=" + fault.error + ":when=" + std::to_string(fault.when),
         KRVN_SAVE_CHILD, dir_.path().string(), "--no-load"},
        tracedEnvironment());

    std::string text = fault.text;
    if (const std::size_t at = text.find("{folder}"); at != std::string::npos) {
        text.replace(at, 8, dir_.path().string());
    }
    EXPECT_EQ(outcome.exitCode, text.empty() ? 0 : 2) << outcome.output;
    EXPECT_EQ(outcome.output, text.empty() ? "" : "error: " + text + "\n");
    if (fault.left == Left::Old) {
        expectUntouched(pair.before);
    } else {
        EXPECT_TRUE(readRules() == pair.after) << "the rules file is not the new one";
        EXPECT_EQ(names(), std::set<std::string>{"Rules.txt"});
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, InjectedFailure, ::testing::ValuesIn(kFaults));

// A rules file that links to a file that happens to be called like the copy: the copy must not
// take the place of the user's file before the save has succeeded.
TEST_F(SaveFaults, FailedSaveKeepsALinkTargetNamedLikeTheCopy) {
    if (!canTrace()) {
        GTEST_SKIP() << "strace is missing or cannot trace here (scripts/install-deps installs it)";
    }
    const RulesPair pair = makeRulesPair(kFileSize);
    const std::filesystem::path target = dir_ / "kept" / "Rules2.txt";
    std::filesystem::create_directory(target.parent_path());
    rules::test::writeBytes(target, pair.before);
    std::filesystem::create_symlink(target, rulesFile());

    // The copy's first fsync: a system call that only the save makes, so no file needs naming
    // (the sanitizers' runtime makes writes of its own).
    const Outcome failed = runToEnd(
        {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
         "inject=fsync:error=EIO:when=1", KRVN_SAVE_CHILD, dir_.path().string(), "--no-load"},
        tracedEnvironment());
    EXPECT_EQ(failed.output, "error: I/O error 1005\n");
    EXPECT_TRUE(rules::test::readBytes(target) == pair.before)
        << "the linked file was damaged: " << rules::test::readBytes(target).size()
        << " bytes left of " << pair.before.size();

    const Outcome saved = runToEnd({KRVN_SAVE_CHILD, dir_.path().string(), "--no-load"});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_TRUE(std::filesystem::is_symlink(rulesFile()));
    EXPECT_TRUE(rules::test::readBytes(target) == pair.after) << "the linked file was not saved";
}

// On a file system without hard links the backup is a copy, which may not fit: the backup kept
// by an earlier save must then still be there, whole.
TEST_F(SaveFaults, ABackupThatCannotBeMadeKeepsTheOlderOne) {
    if (!canTrace()) {
        GTEST_SKIP() << "strace is missing or cannot trace here (scripts/install-deps installs it)";
    }
    const RulesPair pair = makeRulesPair(kFileSize);
    writeRules(pair.before);
    const std::string older = "the backup of an earlier save";
    rules::test::writeBytes(dir_ / "Rules.txt.bak", older);

    // No hard links, and the backup's copy, synced before the rules file's, finds the disk full.
    const Outcome outcome =
        runToEnd({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=link,linkat,fsync", "-e",
                  "inject=link,linkat:error=EPERM", "-e", "inject=fsync:error=ENOSPC:when=1",
                  KRVN_SAVE_CHILD, dir_.path().string(), "--no-load", "--backup", ".bak"},
                 tracedEnvironment());
    EXPECT_EQ(outcome.output, "error: Disk full\n");
    EXPECT_EQ(rules::test::readBytes(dir_ / "Rules.txt.bak"), older);
    EXPECT_TRUE(readRules() == pair.before) << "the rules file changed";
    EXPECT_EQ(names(), (std::set<std::string>{"Rules.txt", "Rules.txt.bak"}));
}

// Ctrl+C, a terminal closed, a shutdown: the process ends as the signal ends it, and the copy
// it was writing goes with it. The signal comes as the copy's fsync begins, so it always finds
// a complete copy beside the rules file, not yet in its place.
TEST_F(SaveFaults, AnEndingSignalLeavesNoCopy) {
    if (!canTrace()) {
        GTEST_SKIP() << "strace is missing or cannot trace here (scripts/install-deps installs it)";
    }
    const RulesPair pair = makeRulesPair(kFileSize);
    for (const auto& [sig, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"},
                                    std::pair{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        writeRules(pair.before);
        const Outcome outcome =
            runToEnd({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                      std::string("inject=fsync:signal=") + name + ":when=1", KRVN_SAVE_CHILD,
                      dir_.path().string(), "--no-load"},
                     tracedEnvironment());
        EXPECT_EQ(outcome.signal, sig) << outcome.exitCode << " " << outcome.output;
        expectUntouched(pair.before);
    }
}

// The same child without a fault saves, so the faults above are what made it fail.
TEST_F(SaveFaults, UntracedChildSaves) {
    const RulesPair pair = makeRulesPair(kFileSize);
    writeRules(pair.before);
    const Outcome outcome = runToEnd({KRVN_SAVE_CHILD, dir_.path().string(), "--no-load"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(readRules() == pair.after) << "the rules file is not the new one";
}

}  // namespace
}  // namespace reliability
