// The bash, zsh and fish completions name the commands and options themselves, so that
// completing stays quick; these tests hold their words to the parser's table and help, and
// complete a unit's name in each shell as a person would, with Tab, and run the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Units.h"
#include "rules/Rules.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

using Words = std::set<std::string>;

// Each script's lines that list the words: the commands, what is offered before a command (the
// commands first), the options of every command, and the lines that add a command's own.
struct Shell {
    const char* name;
    const char* script;
    const char* commands;
    const char* first;
    const char* options;
    const char* adds;
    const char* status;  // the variable holding the last command's exit status
    bool describes;      // shows a description beside what it offers
};
const Shell kShells[] = {
    {"bash", KRVN_COMPLETION_SCRIPT_BASH, "local commands=\"", "local first=\"$commands ",
     "local options=\"", ") options+=\"", "$?", false},
    {"zsh", KRVN_COMPLETION_SCRIPT_ZSH, "local commands=\"", "local first=\"$commands ",
     "local options=\"", ") options+=\"", "$?", true},
    {"fish", KRVN_COMPLETION_SCRIPT_FISH, "set -g __krvn_rules_commands \"",
     "set -l first \"$__krvn_rules_commands ", "set -l options \"", "; set options \"$options ",
     "$status", true},
};

std::vector<std::string> scriptLines(const char* script) {
    std::ifstream in(script);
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
    Words table;
    for (const Command& command : commands()) {
        table.emplace(command.name);
    }
    for (const Shell& shell : kShells) {
        const std::vector<std::string> lines = scriptLines(shell.script);
        const auto lists = quotedAfter(lines, shell.commands);
        ASSERT_EQ(lists.size(), 1u) << shell.script;
        EXPECT_EQ(words(lists[0]), table) << shell.name;

        const auto first = quotedAfter(lines, shell.first);
        ASSERT_EQ(first.size(), 1u) << shell.script;
        EXPECT_EQ(words(first[0]), helpOptions({"--help"})) << shell.name;
    }
}

TEST(Completion, OffersEachCommandTheOptionsItsHelpLists) {
    for (const Shell& shell : kShells) {
        SCOPED_TRACE(shell.name);
        const std::vector<std::string> lines = scriptLines(shell.script);
        const auto common = quotedAfter(lines, shell.options);
        ASSERT_EQ(common.size(), 1u);
        // "diff | check) options+=" --format" ;;" or "case diff check; set options "$options
        // --format"": the commands, and what they add.
        std::vector<std::pair<Words, Words>> arms;
        const std::string adds = shell.adds;
        for (const std::string& line : lines) {
            const std::size_t at = line.find(adds);
            if (at != std::string::npos) {
                std::string names = line.substr(0, at);
                std::replace(names.begin(), names.end(), '|', ' ');
                Words commandNames = words(names);
                commandNames.erase("case");
                const std::size_t start = at + adds.size();
                arms.emplace_back(commandNames,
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
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own for one shell session, holding a copy of the example rules file.
struct WorkFolder : TempFolder {
    WorkFolder() : TempFolder("krvn-completion") {
        fs::copy_file(fs::path(KRVN_EXAMPLES) / "Rules.txt", path() / "Rules.txt");
    }
};

// Types input into an interactive shell on a terminal of its own, with the completion loaded
// and the built program first on the PATH, in work; returns what the terminal showed. The
// terminal is wide enough that no shell cuts a description short.
std::string typeInto(const Shell& shell, const fs::path& work, const std::string& input) {
    const fs::path home = work / "home";
    fs::create_directories(home / "completions");
    std::string start;
    const std::string name = shell.name;
    if (name == "bash") {
        writeFile(home / "bashrc", "PS1='$ '\n. /usr/share/bash-completion/bash_completion\n. '" +
                                       std::string(shell.script) + "'\n");
        start = "bash --noprofile --rcfile '" + (home / "bashrc").string() + "' -i";
    } else if (name == "fish") {
        // Where fish's own folder of completions is, loaded when krvn-rules is first completed.
        const fs::path config = home / ".config" / "fish";
        fs::create_directories(config / "completions");
        fs::copy_file(shell.script, config / "completions" / "krvn-rules.fish");
        writeFile(config / "config.fish",
                  "set -g fish_greeting\nfunction fish_prompt; echo -n '$ '; end\n");
        start = "fish -i";
    } else {
        fs::copy_file(shell.script, home / "completions" / "_krvn-rules");
        writeFile(home / ".zshrc", "PS1='$ '\nfpath=('" + (home / "completions").string() +
                                       "' $fpath)\nautoload -Uz compinit && compinit -u -D\n");
        start = "zsh -d -i";
    }
    writeFile(home / "input", input);
    const std::string command =
        "cd '" + work.string() + "' && HOME='" + home.string() + "' ZDOTDIR='" + home.string() +
        "' XDG_CONFIG_HOME='" + (home / ".config").string() + "' TERM=xterm PATH='" +
        fs::path(KRVN_RULES_EXE).parent_path().string() +
        "':\"$PATH\" timeout 60 script -qfec \"stty cols 200 rows 50; exec " + start +
        "\" /dev/null < '" + (home / "input").string() + "' > '" + (home / "shown").string() +
        "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFile(home / "shown");
}

// About half of the units have a space in their name. Whether the name is begun plain, with a
// quote or with an escaped space, the shell completes it into one word that runs.
TEST(Completion, ANameWithASpaceCompletesIntoAWordThatRuns) {
    const fs::path examples = KRVN_EXAMPLES;
    const std::optional<int> unit = rules::findUnit("Ordos/Laser tank");
    ASSERT_TRUE(unit.has_value());
    const rules::RulesDocument document = rules::loadRulesFile(examples / "Rules.txt");
    const rules::TUnit& values = document.loaded(*unit);
    const std::string expected = "cost=" + values.Cost + "\r\nbuildtime=" + values.BuildTime;
    const char* begun[] = {"Ordos/La", "\"Ordos/La", "Ordos/Laser\\ t"};
    for (const Shell& shell : kShells) {
        for (const char* typed : begun) {
            SCOPED_TRACE(std::string(shell.name) + " " + typed);
            const WorkFolder work;
            const std::string shown =
                typeInto(shell, work.path(),
                         "krvn-rules get Rules.txt " + std::string(typed) +
                             "\t\necho \"status=" + shell.status + "\"\nexit\n");
            EXPECT_NE(shown.find(expected), std::string::npos) << shown;
            EXPECT_NE(shown.find("status=0"), std::string::npos) << shown;
        }
    }
}

// The value names come from the program (list --fields), not from the scripts: each one, begun
// and completed with Tab, is what set changes and what get prints.
TEST(Completion, ValueNamesCompleteAsTheTableNamesThem) {
    const std::optional<int> unit = rules::findUnit("HScout");
    ASSERT_TRUE(unit.has_value());
    for (const Shell& shell : kShells) {
        SCOPED_TRACE(shell.name);
        const WorkFolder work;
        // "cos" and Tab give "cost=", to which the value is typed.
        std::string set = "krvn-rules set Rules.txt HScout";
        std::string gets;
        for (const rules::FieldInfo& field : rules::kFields) {
            const std::string begun(field.name.substr(0, field.name.size() - 1));
            set += " " + begun + "\t" + std::to_string(9001 + rules::fieldIndex(field.id));
            gets += "krvn-rules get Rules.txt HScout " + begun + "\t\n";
        }
        const std::string shown = typeInto(shell, work.path(), set + "\n" + gets + "exit\n");
        const rules::RulesDocument document = rules::loadRulesFile(work.path() / "Rules.txt");
        for (const rules::FieldInfo& field : rules::kFields) {
            const std::string value = std::to_string(9001 + rules::fieldIndex(field.id));
            EXPECT_EQ(rules::valueOf(document.loaded(*unit), field.id), value) << field.name;
            // get's answer is a line of its own; the value typed to set is after "=".
            const bool answered = shown.find("\r" + value + "\r\n") != std::string::npos ||
                                  shown.find("\n" + value + "\r\n") != std::string::npos;
            EXPECT_TRUE(answered) << field.name << shown;
        }
    }
}

// Where a command's grammar puts a PATH, a format or a value's name, Tab offers that: each line
// below completes only as it should, and runs, showing what only that completion gives.
TEST(Completion, EachWordCompletesAsTheGrammarPlacesIt) {
    const fs::path examples = KRVN_EXAMPLES;
    const std::optional<int> unit = rules::findUnit("HScout");
    ASSERT_TRUE(unit.has_value());
    const rules::RulesDocument document = rules::loadRulesFile(examples / "Rules.txt");
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        // set's PATH comes first, before its units.
        {"krvn-rules set Ru\t HScout cost=9876 -n", "\n+Cost = 9876\r\n"},
        // The format joined to its option.
        {"krvn-rules list --catalogue --faction Ordos --format=j\t", "\"faction\": \"Ordos\""},
        // After PATH and UNIT, a value's name alone: not co.txt too, nor a unit. The shell
        // draws its prompt round get's answer differently, but the line ends it.
        {"krvn-rules get Rules.txt Harkonnen/Scout co\t", document.loaded(*unit).Cost + "\r\n"},
    };
    for (const Shell& shell : kShells) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shell.name) + " " + c.typed);
            const WorkFolder work;
            writeFile(work.path() / "co.txt", "");
            const std::string shown = typeInto(shell, work.path(), c.typed + "\nexit\n");
            EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        }
    }
}

// What the terminal showed as lines, without the escape sequences that colour, move and name
// the window: ESC [ ... final byte, ESC ] ... BEL, ESC ( or ) and a character set, ESC and one.
std::vector<std::string> shownLines(const std::string& shown) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\x1b' && i + 1 < shown.size()) {
            const char kind = shown[++i];
            if (kind == '[') {
                while (i + 1 < shown.size() && !(shown[i + 1] >= 0x40 && shown[i + 1] <= 0x7e)) {
                    ++i;
                }
                ++i;
            } else if (kind == ']') {
                i = std::min(shown.find('\a', i), shown.size());
            } else if (kind == '(' || kind == ')') {
                ++i;
            }
        } else if (shown[i] == '\r' || shown[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += shown[i];
        }
    }
    return lines;
}

// An option's text in a command's help: what follows the option's column.
std::string optionHelp(const std::string& command, const std::string& option) {
    std::istringstream in(parseArguments({command, "--help"}).out);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("  ") && line.find(option) != std::string::npos) {
            return line.substr(line.find_first_not_of(' ', line.find("  ", 2)));
        }
    }
    return "no " + option + " in the help of " + command;
}

// Listing what Tab offers, zsh and fish show beside each command its one-line help, beside each
// option its help and beside each unit its section: the program's own texts.
TEST(Completion, ListsEachChoiceWithItsDescription) {
    const std::optional<int> scout = rules::findUnit("Harkonnen/Scout");
    ASSERT_TRUE(scout.has_value());
    const struct {
        std::string typed;
        std::string word;  // fish leaves out the part common to all its choices
        std::string text;
    } cases[] = {
        {"krvn-rules \t", "list", std::string(commands()[0].help)},
        {"krvn-rules set --\t", "--dry-run", optionHelp("set", "--dry-run")},
        {"krvn-rules get Rules.txt Harkonnen/S\t", "/Scout", rules::UnitCatalogue[*scout].Header},
    };
    ASSERT_EQ(commands()[0].name, "list");
    for (const Shell& shell : kShells) {
        if (!shell.describes) {
            continue;
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shell.name) + " " + c.typed);
            const WorkFolder work;
            // Enter runs the unfinished line, which only says what it lacks.
            const std::string shown = typeInto(shell, work.path(), c.typed + "\nexit 0\n");
            const std::vector<std::string> lines = shownLines(shown);
            const bool beside = std::ranges::any_of(lines, [&](const std::string& line) {
                const std::size_t at = line.find(c.word);
                return at != std::string::npos &&
                       line.find(c.text, at + c.word.size()) != std::string::npos;
            });
            EXPECT_TRUE(beside) << c.word << " / " << c.text << "\n" << shown;
        }
    }
}

}  // namespace
}  // namespace cli
