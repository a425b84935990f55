// The value rule and the text conversions as the command line relies on them: what it prints
// it takes back as the same bytes.
#include <gtest/gtest.h>

#include "rules/Values.h"

namespace rules {
namespace {

TEST(Values, Utf8ValuesBecomeLatin1OrAreRefusedLikeTheEditorsSet) {
    const struct {
        std::string utf8;
        std::string latin1;
        ValueProblem problem;
    } cases[] = {
        {"500", "500", ValueProblem::None},
        {"", "", ValueProblem::None},
        {"caf\xC3\xA9 \xC3\xBF", "caf\xE9 \xFF", ValueProblem::None},
        {"\xC2\x80", "\x80", ValueProblem::None},               // C1 controls are Latin-1 too
        {"5\xE2\x82\xAC", "", ValueProblem::OutsideLatin1},     // the euro sign
        {"\xC4\x80", "", ValueProblem::OutsideLatin1},          // U+0100, the first one out
        {"\xF0\x9F\x98\x80", "", ValueProblem::OutsideLatin1},  // four bytes
        {"\xE9", "", ValueProblem::NotUtf8},                    // Latin-1 typed as is
        {"\xC3", "", ValueProblem::NotUtf8},                    // cut short
        {"\xC0\xB5", "", ValueProblem::NotUtf8},                // overlong
        {"\xED\xA0\x80", "", ValueProblem::NotUtf8},            // a surrogate
        {"\xE2\x82\xAC\xFF", "", ValueProblem::NotUtf8},        // not UTF-8 says more
        {"5\r", "", ValueProblem::LineBreak},
        {"5\n6", "", ValueProblem::LineBreak},
        {"5\x1A", "", ValueProblem::EndMark},
        {"5\t6", "5\t6", ValueProblem::None},  // tab is text
        {std::string("5\0", 2), "", ValueProblem::Control},
        {"\x1B]0;title\x07", "", ValueProblem::Control},  // would set a terminal's title
        {"5\x7F", "", ValueProblem::Control},
        {"\x01\n", "", ValueProblem::LineBreak},  // the line break is named first
    };
    for (const auto& c : cases) {
        const Value value = valueFromUtf8(c.utf8);
        EXPECT_EQ(value.problem, c.problem) << c.utf8;
        EXPECT_EQ(value.bytes, c.latin1) << c.utf8;
    }
}

TEST(Values, EveryLatin1ByteSurvivesTheTripThroughUtf8) {
    for (int b = 0; b < 256; ++b) {
        if ((b < 0x20 && b != '\t') || b == 0x7F) {
            continue;
        }
        const std::string byte(1, static_cast<char>(b));
        const Value back = valueFromUtf8(latin1ToUtf8(byte));
        EXPECT_EQ(back.problem, ValueProblem::None) << b;
        EXPECT_EQ(back.bytes, byte) << b;
    }
}

}  // namespace
}  // namespace rules
