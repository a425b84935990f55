#include <gtest/gtest.h>

#include "Mounts.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

// The rules file fits on the tiny file system; a second copy of it does not.
TEST_F(SaveFaults, DiskFullLeavesTheOldFile) {
    if (const std::string why = EnterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    const ScopedMount tmpfs = ScopedMount::Tmpfs(dir_.Path(), 384 * 1024);
    ASSERT_EQ(tmpfs.Error(), "");
    const RulesPair pair = MakeRulesPair(256 * 1024);
    WriteRules(pair.before);
    ASSERT_TRUE(ReadRules() == pair.before) << "the rules file does not fit the tmpfs";

    EXPECT_EQ(SaveHere(), "Disk full");
    ExpectUntouched(pair.before);
}

}  // namespace
}  // namespace reliability
