#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Mounts.h"
#include "Process.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

// Root passes every permission check, so the folder is made unwritable in ways that stop
// root too: a read-only mount, or a save by a process that gave up its privileges.
TEST_F(SaveFaults, ReadOnlyFolderIsAccessDenied) {
    if (const std::string why = enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const std::string before = makeRulesPair(4096).before;
    writeRules(before);
    const ScopedMount readOnly = ScopedMount::ReadOnly(dir_.path());
    ASSERT_EQ(readOnly.error(), "");

    EXPECT_EQ(saveHere(), "File access denied: " + rulesFile().string() +
                              " is on a file system mounted read-only");
    expectUntouched(before);
}

// Converting line ends goes through the same save: a read-only folder stops it whole.
TEST_F(SaveFaults, LineEndsInAReadOnlyFolderAreNotConverted) {
    if (const std::string why = enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const std::string before = "[ATScout]\nCost = 1\nBuildTime = 2\n";
    writeRules(before);
    const ScopedMount readOnly = ScopedMount::ReadOnly(dir_.path());
    ASSERT_EQ(readOnly.error(), "");
    EXPECT_THROW(rules::convertLineEnds(rulesFile()), rules::EInOutError);
    expectUntouched(before);
}

TEST_F(SaveFaults, FolderOfAnotherUserIsAccessDenied) {
    const std::string before = makeRulesPair(4096).before;
    writeRules(before);
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    const bool root = ::geteuid() == 0;
    const std::string error = inForkedProcess([&] {
        // As root, become nobody; otherwise the folder's owner is us and its bits must do.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return std::string("cannot drop privileges");
        }
        if (!root && ::chmod(dir_.path().c_str(), 0555) != 0) {
            return std::string("cannot make the folder read-only");
        }
        return saveHere();
    });
    ::chmod(dir_.path().c_str(), 0755);
    if (error == "cannot drop privileges") {
        GTEST_SKIP() << "root here cannot become user 65534 (no CAP_SETUID)";
    }
    EXPECT_EQ(error, "File access denied");
    expectUntouched(before);
}

// Only the file is read-only, bound onto itself: the user is told why it cannot be written.
TEST_F(SaveFaults, ReadOnlyMountedFileIsNotReplaced) {
    if (const std::string why = enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const std::string before = makeRulesPair(4096).before;
    writeRules(before);
    const ScopedMount readOnly = ScopedMount::ReadOnly(rulesFile());
    ASSERT_EQ(readOnly.error(), "");

    EXPECT_EQ(saveHere(), "File access denied: " + rulesFile().string() +
                              " is on a file system mounted read-only");
    expectUntouched(before);
}

// A file bound onto itself writable (a container's configuration, say): the copy is made but
// cannot take the place of a mount point, and the user is told so rather than given a number.
TEST_F(SaveFaults, ABindMountedFileIsNotReplaced) {
    if (const std::string why = enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const std::string before = makeRulesPair(4096).before;
    writeRules(before);
    const ScopedMount bound = ScopedMount::bound(rulesFile());
    ASSERT_EQ(bound.error(), "");

    EXPECT_EQ(saveHere(),
              "File access denied: Rules.txt is a mount point (another file is "
              "mounted onto it), and no file can take its place");
    expectUntouched(before);
}

}  // namespace
}  // namespace reliability
