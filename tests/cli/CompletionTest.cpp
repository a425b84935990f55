// The bash completion names the commands and options itself, so that completing stays quick;
// these tests hold its words to the parser's table and help.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace cli {
namespace {

using Words = std::set<std::string>;

std::vector<std::string> scriptLines() {
    std::ifstream in(KRVN_COMPLETION_SCRIPT);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

Words words(const std::string& text) {
    std::istringstream in(text);
    return Words(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
}

// What stands between opening and the next double quote on each line that has opening.
std::vector<std::string> quotedAfter(const std::vector<std::string>& lines,
                                     const std::string& opening) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        const std::size_t at = line.find(opening);
        if (at != std::string::npos) {
            const std::size_t start = at + opening.size();
            found.push_back(line.substr(start, line.find('"', start) - start));
        }
    }
    return found;
}

// The long options that --help shows for these words: "--backup" of "  --backup{.bak}".
Words helpOptions(const std::vector<std::string>& args) {
    std::istringstream in(parseArguments(args).out);
    Words options;
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == 0 || start == std::string::npos || line[start] != '-') {
            continue;
        }
        const std::size_t dashes = line.find("--", start);
        options.insert(line.substr(
            dashes, line.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", dashes + 2) - dashes));
    }
    return options;
}

TEST(Completion, OffersEveryCommandOfTheTableAndNoOther) {
    const std::vector<std::string> lines = scriptLines();
    const auto lists = quotedAfter(lines, "local commands=\"");
    ASSERT_EQ(lists.size(), 1u) << KRVN_COMPLETION_SCRIPT;
    Words table;
    for (const Command& command : commands()) {
        table.emplace(command.name);
    }
    EXPECT_EQ(words(lists[0]), table);

    const auto first = quotedAfter(lines, "compgen -W \"$commands ");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(words(first[0]), helpOptions({"--help"}));
}

TEST(Completion, OffersEachCommandTheOptionsItsHelpLists) {
    const std::vector<std::string> lines = scriptLines();
    const auto common = quotedAfter(lines, "local options=\"");
    ASSERT_EQ(common.size(), 1u);
    // "diff | check) options+=" --format" ;;": the commands, and what they add.
    std::vector<std::pair<Words, Words>> arms;
    const std::string adds = ") options+=\"";
    for (const std::string& line : lines) {
        const std::size_t at = line.find(adds);
        if (at != std::string::npos) {
            std::string names = line.substr(0, at);
            std::replace(names.begin(), names.end(), '|', ' ');
            const std::size_t start = at + adds.size();
            arms.emplace_back(words(names),
                              words(line.substr(start, line.find('"', start) - start)));
        }
    }
    ASSERT_FALSE(arms.empty());
    for (const Command& command : commands()) {
        const std::string name(command.name);
        Words offered = words(common[0]);
        for (const auto& [names, options] : arms) {
            if (names.contains(name)) {
                offered.insert(options.begin(), options.end());
            }
        }
        // "--backup=" is --backup with a suffix to type.
        if (offered.erase("--backup=") == 1) {
            EXPECT_TRUE(offered.contains("--backup")) << name;
        }
        EXPECT_EQ(offered, helpOptions({name, "--help"})) << name;
    }
}

}  // namespace
}  // namespace cli
