#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/internal/TextFile.h"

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

std::vector<std::string> readAll(std::string_view bytes, std::size_t bufferSize) {
    return readLines(bytes, bufferSize);
}

// Small buffers put every line end, the CR LF pair and the 0x1A mark across buffer edges.
class LineReading : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LineReading, SplitsLinesAtCarriageReturns) {
    for (const LineCase& c : kLineCases) {
        EXPECT_EQ(readAll(c.bytes, GetParam()), c.lines) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, LineReading,
                         ::testing::Values(LineReader::kMinBufferSize, kFileBufferSize));

// With the smallest buffer, a first line of each length around the buffer's size moves every
// case's line ends, CR LF pairs and 0x1A marks across the buffer's edge.
TEST(LineReading, SplitsLinesAcrossBufferEdges) {
    const std::size_t size = LineReader::kMinBufferSize;
    for (std::size_t pad = size - 8; pad <= size + 2; ++pad) {
        const std::string first(pad, 'p');
        for (const LineCase& c : kLineCases) {
            std::vector<std::string> expected{first};
            expected.insert(expected.end(), c.lines.begin(), c.lines.end());
            EXPECT_EQ(readAll(first + "\r\n" + c.bytes, size), expected) << c.what << ", " << pad;
            EXPECT_EQ(readAll(first + "\r" + c.bytes, size), expected) << c.what << ", " << pad;
        }
    }
}

// A line longer than the buffer is handed out as its first part and the rest, which can be
// passed on without ever being held whole.
TEST(LineReading, HandsOutALongLineInPieces) {
    const std::string longLine = std::string(100000, 'x') + "end";
    const std::string bytes = "short\r\n" + longLine + "\r\nnext";
    MemorySource source(bytes);
    LineReader in(source, 4096);

    ASSERT_TRUE(in.next());
    EXPECT_TRUE(in.whole());
    EXPECT_EQ(in.head(), "short");
    ASSERT_TRUE(in.next());
    EXPECT_FALSE(in.whole());
    EXPECT_EQ(in.head(), longLine.substr(0, 4096));
    std::string rest;
    StringSink sink(rest);
    in.copyRest(sink);
    EXPECT_EQ(rest, longLine.substr(4096));
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.head(), "next");
    EXPECT_FALSE(in.next());
}

TEST(LineReading, SkipsWhatWasNotTakenOfALongLine) {
    const std::string bytes = std::string(10000, 'x') + "\r\n" + "after";
    MemorySource source(bytes);
    LineReader in(source, LineReader::kMinBufferSize);
    ASSERT_TRUE(in.next());
    EXPECT_FALSE(in.whole());
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.head(), "after");
}

// Bytes in the shape of rules files and worse: lines mostly short, some longer than a small
// buffer, ended by CR LF, CR alone or CR LF LF, with lone LFs and the first bytes looked for
// inside lines, and now and then a 0x1A. The same seed gives the same bytes.
std::string mixedLines(std::uint32_t seed) {
    std::uint32_t state = seed * 2654435761u + 1;
    auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    static constexpr char kContent[] = {'b', 'x', ' ', '[', '\n', 'C'};
    static constexpr const char* kEnds[] = {"\r\n", "\r\n", "\r", "\r\n\n", "\n\r"};
    std::string bytes;
    while (bytes.size() < 3000) {
        const std::uint32_t length = next(20) == 0 ? 250 + next(500) : next(24);
        for (std::uint32_t i = 0; i < length; ++i) {
            bytes += kContent[next(sizeof kContent)];
        }
        bytes += kEnds[next(5)];
        if (next(400) == 0) {
            bytes += '\x1A';
        }
    }
    return bytes;
}

struct HandedOut {
    std::string head;
    bool whole;
    std::string rest;  // taken of a line that is not whole
    bool operator==(const HandedOut&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HandedOut& line) {
    return out << '"' << line.head << (line.whole ? "\"" : "\"...") << line.rest.size();
}

// The lines a reader hands out. The rest of a line that is not whole is taken when takeRest
// says so, and else left to be skipped.
template <class Next, class TakeRest>
std::vector<HandedOut> linesHandedOut(LineReader& in, Next next, TakeRest takeRest) {
    std::vector<HandedOut> lines;
    for (bool more = in.next(); more; more = next()) {
        HandedOut line{std::string(in.head()), in.whole(), {}};
        if (!line.whole && takeRest(lines.size())) {
            in.appendRest(line.rest);
        }
        lines.push_back(line);
    }
    return lines;
}

// Skipping lines by their first byte hands out, after the first line, exactly the lines that
// next() hands out and that start with one of those bytes, with every scan, wherever lines
// and line ends fall against the buffer's edges and the scan's blocks.
TEST(LineReading, SkipsToTheLinesStartingWithGivenBytes) {
    const FirstBytes first{{'[', ' ', 'C', 'b'}};
    const auto everySecond = [](std::size_t index) { return index % 2 == 1; };
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::string bytes = mixedLines(seed);
        for (const std::size_t bufferSize : {LineReader::kMinBufferSize, std::size_t{300},
                                             std::size_t{4096}}) {
            MemorySource all(bytes);
            LineReader reference(all, bufferSize);
            std::vector<HandedOut> expected;
            for (HandedOut& line : linesHandedOut(
                     reference, [&] { return reference.next(); }, [](std::size_t) { return true; })) {
                if (expected.empty() || (!line.head.empty() && first.has(line.head[0]))) {
                    if (!everySecond(expected.size())) {
                        line.rest.clear();
                    }
                    expected.push_back(line);
                }
            }
            for (const LineScan scan : kLineScans) {
                MemorySource source(bytes);
                LineReader in(source, bufferSize, scan);
                EXPECT_EQ(linesHandedOut(
                              in, [&] { return in.nextStartingWith(first); }, everySecond),
                          expected)
                    << "seed " << seed << ", buffer " << bufferSize << ", " << lineScanName(scan);
            }
        }
    }
}

// Each line handed out has its number among all lines, also when lines before it were skipped
// or its rest was taken first; after the last line the count is one more than the CRs before
// the end mark, whatever the scan and wherever lines fall against the buffer's edges.
TEST(LineReading, NumbersTheLinesItHandsOutOverTheLinesItSkips) {
    const FirstBytes first{{'[', ' ', 'C', 'b'}};
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::string bytes = mixedLines(seed);
        const std::vector<std::string> all = readAll(bytes, kFileBufferSize);
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i == 0 || (!all[i].empty() && first.has(all[i][0]))) {
                expected.push_back(i + 1);
            }
        }
        const std::string_view read = std::string_view(bytes).substr(0, bytes.find('\x1A'));
        const auto afterLast =
            1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\r'));
        for (const std::size_t bufferSize :
             {LineReader::kMinBufferSize, std::size_t{300}, std::size_t{4096}}) {
            for (const LineScan scan : kLineScans) {
                MemorySource source(bytes);
                LineReader in(source, bufferSize, scan);
                in.countLines();
                std::vector<std::size_t> numbers;
                std::string rest;
                for (bool more = in.next(); more; more = in.nextStartingWith(first)) {
                    if (numbers.size() % 2 == 1) {
                        in.appendRest(rest);
                    }
                    numbers.push_back(in.lineNumber());
                }
                const std::string where = "seed " + std::to_string(seed) + ", buffer " +
                                          std::to_string(bufferSize) + ", " +
                                          std::string(lineScanName(scan));
                EXPECT_EQ(numbers, expected) << where;
                EXPECT_EQ(in.lineNumber(), afterLast) << where;
            }
        }
    }
}

// Skipped lines passed on to a sink, and the lines handed out written to the same sink, give
// every line once and in order, ended with CR LF, whatever the line ends were. The lines
// handed out are written by the caller, or passed on like the skipped ones but for every
// third, which the caller writes itself after what was kept back.
TEST(LineReading, PassesOnTheLinesItSkips) {
    const FirstBytes first{{'[', ' ', 'C', 'b'}};
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::string bytes = mixedLines(seed);
        std::string expected;
        for (const std::string& line : readAll(bytes, kFileBufferSize)) {
            expected += line + "\r\n";
        }
        for (const std::size_t bufferSize : {LineReader::kMinBufferSize, std::size_t{300},
                                             std::size_t{4096}}) {
            for (const LineScan scan : kLineScans) {
                for (const bool passedOn : {false, true}) {
                    MemorySource source(bytes);
                    LineReader in(source, bufferSize, scan);
                    std::string out;
                    StringSink sink(out);
                    in.passSkippedLinesTo(sink);
                    std::size_t handedOut = 0;
                    for (bool more = in.next(); more; more = in.nextStartingWith(first)) {
                        if (passedOn && handedOut++ % 3 != 0) {
                            in.passOnCurrentLine();
                            continue;
                        }
                        in.passOnKept();
                        out += in.head();
                        in.copyRest(sink);
                        out += "\r\n";
                    }
                    EXPECT_EQ(out, expected)
                        << "seed " << seed << ", buffer " << bufferSize << ", "
                        << lineScanName(scan) << (passedOn ? ", handed-out lines passed on" : "");
                }
            }
        }
    }
}

constexpr Writing kWritings[] = {Writing::InLine, Writing::Overlapped};

const char* writingName(Writing writing) {
    return writing == Writing::InLine ? "in line" : "overlapped";
}

// Small buffers fill many times, so an overlapped writer hands most of them to its thread.
TEST(LineWriting, EndsEveryLineWithCrLfAcrossBufferEdges) {
    const std::string longLine(50, 'z');
    std::string expectedMany;
    for (int i = 0; i < 200; ++i) {
        expectedMany += std::to_string(i) + "\r\n";
    }
    for (const Writing writing : kWritings) {
        for (std::size_t bufferSize : {2, 7, 64}) {
            std::string out;
            StringSink sink(out);
            LineWriter writer(sink, bufferSize, writing);
            writer.writeLine("ab");
            writer.writeLine("");
            writer.writeLine(longLine);
            writer.writeLine("a\nb");
            for (int i = 0; i < 200; ++i) {
                writer.writeLine(std::to_string(i));
            }
            writer.flush();
            EXPECT_EQ(out, "ab\r\n\r\n" + longLine + "\r\na\nb\r\n" + expectedMany)
                << writingName(writing) << ", buffer " << bufferSize;
        }
    }
}

// Fails its third write, as a full disk would.
class FailingSink final : public ByteSink {
  public:
    void write(const char* data, std::size_t size) override {
        if (++writes == 3) {
            throw std::runtime_error("disk full");
        }
        out.append(data, size);
    }
    int writes = 0;
    std::string out;
};

// A write made on the writer's thread fails there; the caller must still hear of it, by the
// flush at the latest, and no later bytes may follow the ones that failed.
TEST(LineWriting, AFailedWriteReachesTheCallerByTheFlushAtTheLatest) {
    for (const Writing writing : kWritings) {
        FailingSink sink;
        bool failed = false;
        try {
            LineWriter writer(sink, 16, writing);
            for (int i = 0; i < 10; ++i) {
                writer.writeLine("line " + std::to_string(i));
            }
            writer.flush();
        } catch (const std::runtime_error& e) {
            failed = std::string(e.what()) == "disk full";
        }
        EXPECT_TRUE(failed) << writingName(writing);
        EXPECT_EQ(sink.writes, 3) << writingName(writing);
        EXPECT_EQ(sink.out, "line 0\r\nline 1\r\nline 2\r\nline 3\r\n") << writingName(writing);
    }
}

}  // namespace
}  // namespace rules
