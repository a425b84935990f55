/*
 * Checks CSV handling from both sides. readCsv gets literal text and must return the expected
 * fields with the line each record starts on, or throw CsvError where quoting is broken. Records
 * written by appendCsvRecord must then come back through readCsv unchanged, so the writer has to
 * quote whatever the reader would otherwise drop or split.
 */
#include "rules/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rules {
namespace {

using Fields = std::vector<std::string>;

struct ReadCase {
    const char* what;
    std::string input;
    std::vector<std::pair<std::size_t, Fields>> records;  // line, fields
};

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    const ReadCase cases[] = {
        {"plain LF", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CR LF and a byte-order mark",
         "\xEF\xBB\xBFunit,cost\r\nHScout,5\r\n",
         {{1, {"unit", "cost"}}, {2, {"HScout", "5"}}}},
        {"lone CR ends a record", "a\rb", {{1, {"a"}}, {2, {"b"}}}},
        {"no line end at the end", "a,b", {{1, {"a", "b"}}}},
        {"quotes keep commas, doubled quotes and line breaks; lines still counted",
         "\"x,y\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",z\r\nlast\r\n",
         {{1, {"x,y", "say \"hi\""}}, {2, {"two\r\nlines", "z"}}, {4, {"last"}}}},
        {"blank lines are left out, empty fields are not",
         "a\r\n\r\n,\r\n\"\"\r\n",
         {{1, {"a"}}, {3, {"", ""}}, {4, {""}}}},
        {"a quote inside an unquoted field is kept", "5\"x\",y\n", {{1, {"5\"x\"", "y"}}}},
        {"spaces are data", " [ATMongoose] , 5\n", {{1, {" [ATMongoose] ", " 5"}}}},
        {"a byte-order mark later on is data",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{1, {"a"}},
          {2,
           {"\xEF\xBB\xBF"
            "b"}}}},
    };
    for (const ReadCase& c : cases) {
        const std::vector<CsvRecord> records = readCsv(c.input);
        // A wrong count must stop the test here, because the loop indexes c.records by positions
        // in records.
        ASSERT_EQ(records.size(), c.records.size()) << c.what;
        for (std::size_t n = 0; n < records.size(); ++n) {
            EXPECT_EQ(records[n].line, c.records[n].first) << c.what;
            EXPECT_EQ(records[n].fields, c.records[n].second) << c.what;
        }
    }
}

TEST(Csv, RefusesBrokenQuotingAtTheLineItStarts) {
    const struct {
        std::string input;
        std::size_t line;
    } cases[] = {
        {"a\r\nb,\"never\r\nclosed\r\n", 2},
        {"a\n\"quoted\"tail,b\n", 2},
    };
    for (const auto& c : cases) {
        try {
            readCsv(c.input);
            ADD_FAILURE() << c.input;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line, c.line) << c.input;
        }
    }
}

TEST(Csv, WrittenRecordsReadBackTheSame) {
    // A first field that starts with a byte-order mark must not lose it to the reader.
    for (const Fields& first : {Fields{"\xEF\xBB\xBFunit"}, Fields{"\xEF\xBB\xBF", "x"}}) {
        std::string text;
        appendCsvRecord(text, first);
        const std::vector<CsvRecord> read = readCsv(text);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].fields, first);
    }
    // The record of one empty field must not be written as a blank line, since the reader leaves
    // those out and five records would come back as four.
    const std::vector<Fields> records = {
        {"faction", "name", "header"},
        {"Harkonnen", "Flame tank", " [HKFlame]"},
        {"a,b", "say \"x\"", "line\nbreak", "cr\rend", ""},
        {""},
        {"", ""},
    };
    std::string text;
    for (const Fields& fields : records) {
        appendCsvRecord(text, fields);
    }
    // A leading space gets a field quoted, while the space inside "Flame tank" does not.
    EXPECT_TRUE(text.starts_with("faction,name,header\r\nHarkonnen,Flame tank,\" [HKFlame]\"\r\n"));
    const std::vector<CsvRecord> read = readCsv(text);
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t n = 0; n < read.size(); ++n) {
        EXPECT_EQ(read[n].fields, records[n]);
    }
}

}  // namespace
}  // namespace rules
