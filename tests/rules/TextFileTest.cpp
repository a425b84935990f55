#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/TextFile.h"

namespace rules {
namespace {

struct LineCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

const LineCase kLineCases[] = {
    {"empty file", "", {}},
    {"CR LF ends lines", "a\r\nbc\r\n", {"a", "bc"}},
    {"CR alone ends a line", "a\rb\r", {"a", "b"}},
    {"lone LF stays in the line", "a\nb\r\nc", {"a\nb", "c"}},
    {"last line without end", "a\r\nlast", {"a", "last"}},
    {"only the first LF after CR is skipped", "a\r\n\nb", {"a", "\nb"}},
    {"empty lines", "\r\n\r\r\n", {"", "", ""}},
    {"0x1A ends the file", "a\r\nb\x1A\r\nc\r\n", {"a", "b"}},
    {"0x1A at the start",
     "\x1A"
     "a\r\n",
     {}},
    {"0x1A after a CR", "a\r\x1A\n", {"a"}},
    {"NUL is an ordinary byte", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
};

std::vector<std::string> ReadAll(std::string_view bytes, std::size_t bufferSize) {
    MemorySource source(bytes);
    LineReader in(source, bufferSize);
    std::vector<std::string> lines;
    std::string line;
    while (!in.Eof()) {
        in.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

// Small buffers put every line end, the CR LF pair and the 0x1A mark across buffer edges.
class LineReading : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LineReading, SplitsLinesAtCarriageReturns) {
    for (const LineCase& c : kLineCases) {
        EXPECT_EQ(ReadAll(c.bytes, GetParam()), c.lines) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, LineReading, ::testing::Values(1, 2, 3, 5, kFileBufferSize));

TEST(LineReading, ReadsALineLongerThanTheBuffer) {
    const std::string longLine(100000, 'x');
    EXPECT_EQ(ReadAll(longLine + "\r\n" + "y", 4096), (std::vector<std::string>{longLine, "y"}));
}

TEST(LineWriting, EndsEveryLineWithCrLfAcrossBufferEdges) {
    const std::string longLine(50, 'z');
    for (std::size_t bufferSize : {2, 7, 64}) {
        std::string out;
        StringSink sink(out);
        LineWriter writer(sink, bufferSize);
        writer.WriteLine("ab");
        writer.WriteLine("");
        writer.WriteLine(longLine);
        writer.WriteLine("a\nb");
        writer.Flush();
        EXPECT_EQ(out, "ab\r\n\r\n" + longLine + "\r\na\nb\r\n") << bufferSize;
    }
}

}  // namespace
}  // namespace rules
