// The functions that read a rules file as a stream, fed in pieces of any size, find what the
// same functions find over the bytes in memory, and tell how far the read has come.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rules/Rules.h"

namespace rules {
namespace {

std::string example() {
    std::ifstream in(std::string(KRVN_EXAMPLES) + "/Rules.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// bytes, handed out at most piece bytes at a time.
RulesInput inPieces(const std::string& bytes, std::size_t piece) {
    return RulesInput([bytes, piece, at = std::size_t{0}](char* to, std::size_t size) mutable {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::copy_n(bytes.data() + at, n, to);
        at += n;
        return n;
    });
}

std::vector<std::string> findings(const Survey& survey) {
    std::vector<std::string> texts;
    for (const Finding& f : survey.findings) {
        texts.push_back(std::to_string(f.line) + " " + std::to_string(f.unit) + " " + f.text);
    }
    return texts;
}

std::vector<std::string> values(const RulesDocument& document) {
    std::vector<std::string> texts;
    for (int i = 0; i < document.unitCount(); ++i) {
        texts.push_back(std::to_string(document.found(i)));
        for (const FieldInfo& field : kFields) {
            texts.push_back(valueOf(document.loaded(i), field.id));
        }
    }
    return texts;
}

struct Case {
    const char* name;
    std::string bytes;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"the example", example()},
        {"UTF-16 with its mark", "\xFF\xFE[\0H\0"},
        {"UTF-16 without a mark", std::string("[\0H\0S\0", 6)},
        {"UTF-8 mark", "\xEF\xBB\xBF" + example()},
        {"end mark with bytes after it", "[HScout]\r\nCost = 1\r\n\x1A\r\nCost = 2\r\n"},
        {"end mark at the very end", "a\rb\r\x1A"},
        {"lines ending in LF", "[HScout]\nCost = 1\n"},
        {"three bytes", "a\r\n"},
        {"empty", ""},
    };
    return all;
}

TEST(StreamedInput, FindsWhatTheBytesInMemoryHoldWhateverThePieces) {
    for (const Case& c : cases()) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            RulesInput forLoad = inPieces(c.bytes, piece);
            EXPECT_EQ(values(loadRules(forLoad)), values(loadRulesFromBytes(c.bytes)));
            RulesInput forSurvey = inPieces(c.bytes, piece);
            EXPECT_EQ(findings(surveyRules(forSurvey)), findings(surveyRules(c.bytes)));
            RulesInput forLineEnds = inPieces(c.bytes, piece);
            std::size_t converted = 0;
            convertLineEndsOfBytes(c.bytes, &converted);
            EXPECT_EQ(lineFeedsToConvert(forLineEnds), converted);
        }
    }
}

// The editor's lines end at CR: the mark's line is one more than the CRs before it, however
// the lines before it end, and whichever read brings it.
TEST(StreamedInput, TheEndMarksLineIsOneMoreThanTheCarriageReturnsBeforeIt) {
    for (const std::string before : {"", "a\r", "a\r\n", "a\r\nb", "a\r\n\n", "a\rb\r\n\r", "a\n",
                                     "[HScout]\r\nCost = 1\r\n\nx"}) {
        const std::string bytes = before + "\x1Ajunk";
        const auto returns =
            static_cast<std::size_t>(std::count(before.begin(), before.end(), '\r'));
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20}) {
            RulesInput input = inPieces(bytes, piece);
            const Survey survey = surveyRules(input);
            const auto mark =
                std::find_if(survey.findings.begin(), survey.findings.end(),
                             [](const Finding& f) { return f.text.starts_with("4 bytes after"); });
            ASSERT_NE(mark, survey.findings.end()) << before;
            EXPECT_EQ(mark->line, 1 + returns) << before << ", pieces of " << piece;
        }
    }
}

// A LF that no CR comes right before is found wherever it sits among the bytes of a read, and a
// CR LF is none, even when its two bytes are in two words or two reads.
TEST(StreamedInput, ALoneLineFeedIsFoundWhereverItIs) {
    const auto reportsLoneLineFeed = [](const std::string& bytes, std::size_t piece) {
        RulesInput input = inPieces(bytes, piece);
        const Survey survey = surveyRules(input);
        return std::any_of(survey.findings.begin(), survey.findings.end(),
                           [](const Finding& f) { return f.text.starts_with("line ends in LF"); });
    };
    for (std::size_t at = 0; at < 24; ++at) {
        const std::string lead = "[HScout]\r\n" + std::string(at, 'x');
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
            EXPECT_TRUE(reportsLoneLineFeed(lead + "\nCost = 1\r\n", piece)) << at << " " << piece;
            EXPECT_TRUE(reportsLoneLineFeed(lead + "\r\n\nCost = 1\r\n", piece))
                << at << " " << piece;
            EXPECT_FALSE(reportsLoneLineFeed(lead + "\r\nCost = 1\r\n", piece))
                << at << " " << piece;
        }
    }
}

// A finding names its line however many lines before it the check did not need to look at,
// of whatever line ends, and wherever the reads end.
TEST(StreamedInput, FindingsNameTheirLinesOverTheLinesBeforeThem) {
    struct Numbered {
        const char* finding;  // the start of its text
        std::string bytes;
        std::size_t line;
    };
    const std::string plain = "TechLevel = 2\r\n; a note\rHealth = 90\r\n\r\n";  // 4 lines
    const Numbered cases[] = {
        {"\"Cost=5\"", plain + "[ATScout]\r\nArmour = 1\r\nCost=5\r\n", 7},
        {"line ends in LF", "[ATScout]\r\n" + plain + "Speed\n2\r\nCost = 1\r\n", 6},
        {"line ends in LF", "[ATScout]\r\nCost = 1\r\nBuildTime = 1\r\n" + plain + "a\nb", 8},
        {"cost line after", "[ATScout]\r\nCost = 1\r\nBuildTime = 1\r\n" + plain + "Cost = 2\r\n",
         8},
        {"section given again", "[ATScout]\r\nBuildTime = 1\r\n" + plain + "[ATScout]\r\n", 7},
        {"section not read",
         "[HKScout]\r\nCost = 1\r\n" + plain + "[ATKindjal]\r\nBuildTime = 1\r\n", 7},
        {"no cost line", plain + plain + "[ATScout]\r\n" + plain + "BuildTime = 1\r\n", 9},
        {"4 bytes after", "[ATScout]\r\n" + plain + "x\x1Ajunk", 6},
    };
    for (const Numbered& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            RulesInput input = inPieces(c.bytes, piece);
            const Survey survey = surveyRules(input);
            const auto found =
                std::find_if(survey.findings.begin(), survey.findings.end(),
                             [&](const Finding& f) { return f.text.starts_with(c.finding); });
            ASSERT_NE(found, survey.findings.end()) << c.finding << " in " << c.bytes;
            EXPECT_EQ(found->line, c.line) << c.finding << ", pieces of " << piece;
        }
    }
}

TEST(StreamedInput, PreviewHandsOutTheInputAndWhatASaveWouldWrite) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        RulesDocument document = loadRulesFromBytes(c.bytes);
        for (int i = 0; i < document.unitCount(); i += 7) {
            if (document.found(i)) {
                document.setValue(i, Field::Cost, "4321");
            }
        }
        RulesInput input = inPieces(c.bytes, 5);
        std::vector<std::uint64_t> heard;
        input.onProgress([&heard](std::uint64_t done) { heard.push_back(done); });
        std::string before;
        std::string after;
        previewSave(
            document, input, "Rules.txt", [&](std::string_view bytes) { before += bytes; },
            [&](std::string_view bytes) { after += bytes; });
        // What follows an end mark need not be read.
        const std::string read = c.bytes.substr(0, c.bytes.find('\x1A'));
        EXPECT_TRUE(before.starts_with(read) && c.bytes.starts_with(before)) << before;
        EXPECT_EQ(after, saveRulesToBytes(document, c.bytes));
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
        EXPECT_EQ(heard.empty() ? 0 : heard.back(), before.size());
    }
}

// The file read for a preview may have changed since the load: a value that no longer finds its
// line is refused there, as the save refuses it, not left out of the diff.
TEST(StreamedInput, APreviewRefusesAValueWhoseLineIsGone) {
    RulesDocument document =
        loadRulesFromBytes("[ATScout]\r\nCost = 1\r\n[HKScout]\r\nCost = 3\r\n");
    const int scout = *findUnit("HScout");
    document.setValue(scout, Field::Cost, "4");
    RulesInput input = inPieces("[ATScout]\r\nCost = 1\r\n[HKScoutOld]\r\nCost = 3\r\n", 5);
    try {
        previewSave(
            document, input, "Rules.txt", [](std::string_view) {}, [](std::string_view) {});
        ADD_FAILURE() << "the preview took a value with no line to go into";
    } catch (const ENotWritten& e) {
        ASSERT_EQ(e.reasons.size(), 1u);
        EXPECT_NE(e.reasons[0].find("Rules.txt"), std::string::npos) << e.reasons[0];
    }
}

}  // namespace
}  // namespace rules
