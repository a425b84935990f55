// What the printed formats make of a value that holds control characters: a table is for a
// terminal and shows them escaped; CSV, TSV and JSON are for programs and keep every byte, each
// by its own quoting rule.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Output.h"

namespace cli {
namespace {

std::string printed(Format format, const std::string& value) {
    std::ostringstream out;
    print(out, format, Rows{{"cost"}, {{Cell(value)}}});
    return out.str();
}

TEST(Output, ATableShowsControlCharactersEscapedOtherFormatsKeepThem) {
    // An escape sequence that clears the screen, a bell, a C1 control (U+009B, a terminal's
    // CSI), DEL and a Latin-1 letter, which is no control.
    const std::string value = "\x1b[2J\x07\xC2\x9B\x7F\xC3\xA9";
    const struct {
        Format format;
        std::string expected;
    } cases[] = {
        {Format::Table, "COST\n\\x1b[2J\\x07\\x9b\\x7f\xC3\xA9\n"},
        {Format::Csv, "cost\r\n" + value + "\r\n"},
        {Format::Tsv, "cost\n" + value + "\n"},
        {Format::Json, "[\n  {\n    \"cost\": \"\\u001b[2J\\u0007\xC2\x9B\x7F\xC3\xA9\"\n  }\n]\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed(c.format, value), c.expected) << static_cast<int>(c.format);
    }
}

}  // namespace
}  // namespace cli
