#include <gtest/gtest.h>

#include "SaveFixture.h"

namespace reliability {
namespace {

// Bytes above 0x7F everywhere and one line of 10 MB: the save changes the edited values and
// not one other byte, and the file loads again with them.
TEST_F(SaveFaults, HighBytesAndATenMegabyteLineSurviveASave) {
    const RulesPair pair = makeRulesPair(1 << 20, 10 << 20);
    writeRules(pair.before);
    ASSERT_EQ(saveHere(), "");
    EXPECT_TRUE(readRules() == pair.after) << "the saved file differs from the expected one";

    rules::BuildCatalogue();
    rules::LoadRules(dir_.path());
    EXPECT_EQ(rules::LoadedUnits[0].Cost, "c0");
    EXPECT_EQ(rules::LoadedUnits[85].BuildTime, "b85");
}

}  // namespace
}  // namespace reliability
