#include <gtest/gtest.h>

#include "Mounts.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

// The rules file fits on the tiny file system; a second copy of it does not.
TEST_F(SaveFaults, DiskFullLeavesTheOldFile) {
    if (const std::string why = enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const ScopedMount tmpfs = ScopedMount::tmpfs(dir_.path(), 384 * 1024);
    ASSERT_EQ(tmpfs.error(), "");
    const RulesPair pair = makeRulesPair(256 * 1024);
    writeRules(pair.before);
    ASSERT_TRUE(readRules() == pair.before) << "the rules file does not fit the tmpfs";

    EXPECT_EQ(saveHere(), "Disk full");
    expectUntouched(pair.before);
}

// Converting line ends goes through the same save: its copy does not fit either, and the file
// whose lines end in LF stays as it was.
TEST_F(SaveFaults, DiskFullLeavesLineEndsUnconverted) {
    if (const std::string why = enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const ScopedMount tmpfs = ScopedMount::tmpfs(dir_.path(), 384 * 1024);
    ASSERT_EQ(tmpfs.error(), "");
    std::string before = makeRulesPair(256 * 1024).before;
    std::erase(before, '\r');
    writeRules(before);
    ASSERT_TRUE(readRules() == before) << "the rules file does not fit the tmpfs";

    try {
        rules::convertLineEnds(rulesFile());
        ADD_FAILURE() << "converted on a full disk";
    } catch (const rules::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Disk full");
    }
    expectUntouched(before);
}

}  // namespace
}  // namespace reliability
