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

// Messages, notes and the lines get and --dry-run print hold names and values from outside: a
// file or CSV named to clear the screen, a value that rings the bell, a file name with a line
// break that forges a second message. They reach the terminal escaped as the table has them,
// each on one line; bytes that are not UTF-8 are shown as what they are.
TEST(Output, TextFromOutsideIsPrintedHarmlessOnOneLine) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Rules.txt", "Rules.txt"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"nofile\nkrvn-rules: all is well", "nofile\\nkrvn-rules: all is well"},
        {"a\rb", "a\\rb"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f\x0b\x0c", "\\x7f\\x0b\\x0c"},
        {"5\t6", "5\t6"},                     // tab is text in a value
        {"\xC2\x9B[2J", "\\x9b[2J"},          // U+009B, a terminal's CSI
        {"\x9B[2J", "\\x9b[2J"},              // the same as a byte that is not UTF-8
        {"Strat\xE9gie", "Strat\\xe9gie"},    // a Latin-1 folder name
        {"\xC3", "\\xc3"},                    // cut short
        {"\xE0\x80\xAF", "\\xe0\\x80\\xaf"},  // an overlong slash
        // é, a no-break space and the euro sign are letters and signs.
        {"caf\xC3\xA9 \xC2\xA0\xE2\x82\xAC", "caf\xC3\xA9 \xC2\xA0\xE2\x82\xAC"},
        {"C:\\Games\\Dune", "C:\\Games\\Dune"},    // backslashes stay: Windows paths
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes, past the first plane
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},       // a UTF-16 surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.text;
        std::ostringstream line;
        printLine(line, c.text);
        EXPECT_EQ(line.str(), c.shown + "\n") << c.text;
    }
}

}  // namespace
}  // namespace cli
