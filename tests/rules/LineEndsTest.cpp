// Converting a file whose lines end in LF alone: each lone LF becomes CR LF, and nothing else
// changes, byte for byte; the file goes through the safe save.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "rules/Rules.h"

namespace rules {
namespace {

TEST(LineEnds, EachLoneLineFeedBecomesCrLfAndNothingElseChanges) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
        std::size_t converted;
    } cases[] = {
        {"LF", "[ATScout]\nCost = 1\n", "[ATScout]\r\nCost = 1\r\n", 2},
        {"CR LF kept", "a\r\nb\r\n", "a\r\nb\r\n", 0},
        {"lone CR kept", "a\rb\n", "a\rb\r\n", 1},
        {"LF after CR not doubled", "a\r\n\n", "a\r\n\r\n", 1},
        {"no line end", "abc", "abc", 0},
        {"after the end mark too", "a\n\x1A\n", "a\r\n\x1A\r\n", 2},
        {"empty", "", "", 0},
    };
    for (const auto& c : cases) {
        std::size_t converted = 99;
        EXPECT_EQ(convertLineEndsOfBytes(c.in, &converted), c.out) << c.name;
        EXPECT_EQ(converted, c.converted) << c.name;
    }
}

TEST(LineEnds, AFileIsConvertedThroughTheSaveAndThenReadsAsTheGameReadsIt) {
    test::TempDir dir;
    const auto file = dir / "Rules.txt";
    // A CR just before a read buffer's end and its LF just after: one line end, not two.
    std::string bytes = "[ATScout]\nCost = 1\nBuildTime = 2\n// " +
                        std::string((std::size_t{1} << 20) - 37, 'x') + "\r\n[HKScout]\nCost = 3\n";
    ASSERT_EQ(bytes[(std::size_t{1} << 20) - 1], '\r');
    test::writeBytes(file, bytes);
    EXPECT_TRUE(loadRulesFile(file).lineFeedNotice().has_value());

    EXPECT_EQ(convertLineEnds(file), 5u);
    EXPECT_EQ(test::readBytes(file), convertLineEndsOfBytes(bytes));
    const RulesDocument converted = loadRulesFile(file);
    EXPECT_EQ(converted.current(0).Cost, "1");
    EXPECT_EQ(converted.current(25).Cost, "3");
    EXPECT_FALSE(converted.lineFeedNotice().has_value());

    // Nothing left to convert: the file is left as it is, and no copy stays beside it.
    const auto written = std::filesystem::last_write_time(file);
    EXPECT_EQ(convertLineEnds(file), 0u);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(LineEnds, AFileThatIsMissingOrAFolderIsReportedAndNothingIsWritten) {
    test::TempDir dir;
    EXPECT_THROW(convertLineEnds(dir / "Rules.txt"), EInOutError);
    std::filesystem::create_directory(dir / "Rules.txt");
    EXPECT_THROW(convertLineEnds(dir / "Rules.txt"), EInOutError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Rules.txt"));
}

}  // namespace
}  // namespace rules
