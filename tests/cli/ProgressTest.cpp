// The progress line on its own, on a clock the test moves, and the dry run's diff fed in pieces.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/LineDiff.h"
#include "cli/Progress.h"

namespace cli {
namespace {

// The clock stands still unless the test moves it, so each step checks one rule at an exact time:
// silent at 0.9 s, drawn at 1.1 s, not redrawn at 1.2 s, drawn again for a second task at 2.8 s.
TEST(ProgressLine, ShowsAfterItsDelayAtMostEverySoOftenAndGoesAtTheEnd) {
    using namespace std::chrono_literals;
    ProgressTiming::Clock::time_point now{};
    // First the delay before anything shows, then the least time between two drawings. The lambda
    // holds now by reference, so each += below is seen by the line.
    ProgressTiming timing{1000ms, 250ms, [&now] { return now; }};
    std::ostringstream err;
    {
        ProgressLine line(err, true, 80, timing);
        line.start("reading Rules.txt", 1'000'000'000);
        now += 900ms;
        line.update(400'000'000);
        EXPECT_EQ(err.str(), "") << "shown before a second had passed";
        // 412 MB / 1.1 s = 374.5, shown as 375 MB/s.
        now += 200ms;  // 1.1 s: 412 MB in 1.1 s
        line.update(412'000'000);
        EXPECT_EQ(err.str(), "\rreading Rules.txt: 412 MB of 1.0 GB, 375 MB/s");
        now += 100ms;
        line.update(450'000'000);
        // Each drawing starts with a carriage return, so a second one past index 0 would mean a
        // redraw after only 100 ms of the 250.
        EXPECT_EQ(err.str().find('\r', 1), std::string::npos) << "redrawn too soon";
        line.start("saving Rules.txt", 0);  // of no known size, its rate from its start
        now += 1600ms;
        line.update(5'000'000);
        // 5 MB over the 1.6 s since this start is 3.1, shown as 3 MB/s. The new text has 30
        // characters and the old one 45, hence 15 spaces.
        EXPECT_TRUE(err.str().ends_with("\rsaving Rules.txt: 5 MB, 3 MB/s" + std::string(15, ' ')))
            << "a shorter line does not blank what the longer one left: " << err.str();
        // Emptied so that the last check sees only what the destructor writes.
        err.str("");
    }
    EXPECT_EQ(err.str(), "\r" + std::string(30, ' ') + "\r") << "not cleared at the end";
}

TEST(ProgressLine, NeverShownOffATerminalOrWhenSilenced) {
    ProgressTiming timing{std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    for (const bool terminal : {false, true}) {
        std::ostringstream err;
        {
            // Lives in its own scope so that the check also covers the destructor, which must not
            // write a clearing line when nothing was drawn.
            ProgressLine line(err, terminal, 80, timing);
            if (terminal) {
                line.silence();
            }
            line.start("reading Rules.txt", 100);
            line.update(50);
        }
        EXPECT_EQ(err.str(), "") << terminal;
    }
}

// A line that would wrap could not be drawn over in place: a long name loses its middle.
TEST(ProgressLine, StaysWithinTheTerminalsWidth) {
    const std::string done = "412 MB of 1.0 GB, 375 MB/s";
    // The results stay one short of the width: 59 characters for 60 columns, 51 for 52, where each
    // é counts as one column though it is two bytes in UTF-8. At 20 columns the 19 characters of
    // the name part leave no room for the figures.
    const struct {
        std::string what;
        std::size_t columns;
        std::string text;
    } cases[] = {
        {"reading Rules.txt", 80, "reading Rules.txt: " + done},
        {"reading /home/modder/games/dune/Rules.txt", 60,
         "reading ...games/dune/Rules.txt: " + done},
        {"reading /home/\u00e9\u00e9\u00e9\u00e9\u00e9/Rules.txt", 52,
         "reading ...\u00e9\u00e9/Rules.txt: " + done},
        {"reading Rules.txt", 20, "reading Rules.txt: "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progressText(c.what, done, c.columns), c.text) << c.columns;
    }
}

TEST(ByteCount, InDecimalUnits) {
    // The unit is picked before rounding, so 999'999'999 stays in MB and reads 1000 MB. Only GB
    // gets a decimal.
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {{0, "0 B"},
                 {999, "999 B"},
                 {1000, "1 kB"},
                 {412'400'000, "412 MB"},
                 {999'999'999, "1000 MB"},
                 {1'050'000'000, "1.1 GB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(byteCount(c.bytes), c.text) << c.bytes;
    }
}

// The diff holds only what it has not compared yet: fed in pieces of any size, from either
// text first, it prints what it prints of the whole texts.
TEST(LineDiff, PiecesOfAnySizeGiveTheDiffOfTheWholeTexts) {
    std::ifstream in(std::string(KRVN_EXAMPLES) + "/Rules.txt", std::ios::binary);
    const std::string example{std::istreambuf_iterator<char>(in), {}};
    std::string changed = example;
    // Swaps the first character of a value, 7 past the match, for a different one, so the length
    // stays the same. The changes lie at least 4000 bytes apart.
    for (std::size_t at = 0; (at = changed.find("Cost = ", at)) != std::string::npos; at += 4000) {
        changed[at + 7] = changed[at + 7] == '9' ? '1' : '9';
    }
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"values changed", example, changed},
        {"a line more", example, changed + "[Added]\r\n"},
        {"a line less", example + "[Gone]\r\n", changed},
    };
    for (const auto& c : cases) {
        const std::string whole = unifiedDiff(c.before, c.after, "Rules.txt");
        // Without a hunk in the expected diff, the comparisons below could pass on empty output.
        EXPECT_NE(whole.find("\n@@ -"), std::string::npos) << c.name;
        // Pieces of one byte split every line and every CR LF pair.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{17}, std::size_t{70000}}) {
            for (const bool afterFirst : {false, true}) {
                std::ostringstream out;
                LineDiff diff(out, "Rules.txt");
                std::size_t at = 0;
                for (; at < std::max(c.before.size(), c.after.size()); at += piece) {
                    const auto feed = [&](bool after) {
                        const std::string& text = after ? c.after : c.before;
                        // The texts differ in length in two cases. Once the shorter is used up,
                        // substr would throw for a start past its end, so only the longer is fed.
                        if (at < text.size()) {
                            after ? diff.after(std::string_view(text).substr(at, piece))
                                  : diff.before(std::string_view(text).substr(at, piece));
                        }
                    };
                    feed(afterFirst);
                    feed(!afterFirst);
                }
                // Ends both texts, so it has to come before out is compared.
                diff.finish();
                EXPECT_EQ(out.str(), whole) << c.name << ", pieces of " << piece;
            }
        }
    }
}

}  // namespace
}  // namespace cli
