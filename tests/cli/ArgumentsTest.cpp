/*
 * Holds parseArguments to its contract: a list of words becomes either a run to carry out or text
 * and an exit code. Most tests walk a table of command lines, parse each one and compare the
 * Parsed that comes back. When run is set, its command, path, unit, assignments and flags are
 * checked; when it is empty, code tells help that was asked for (kOk, text in out) from a refusal
 * (kUsage, text in err). Several tests loop over commands() or rules::Factions() instead of fixed
 * names, so a new entry there is checked without an edit here. The tests share no state, and none
 * of them carries a run out.
 */
#include "cli/Arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/Units.h"
#include "rules/Rules.h"

namespace cli {
namespace {

using Args = std::vector<std::string>;

using rules::Field;

// The table entry a command line runs.
const Command* entryNamed(std::string_view name) {
    // The address of the table's own element is returned, and callers compare it with
    // run->command. The parser must therefore point at that same entry; an equal copy would fail.
    for (const Command& command : commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    // A name missing from the table gives null, which callers rule out before they compare.
    return nullptr;
}

TEST(Arguments, PathIsOptionalWhereTheWordsTellItApart) {
    // After get, the same number of words can mean different things: in "HScout Cost" the last
    // word names a value, so the path stays "."; in "mod HScout" it does not, so the first word is
    // the path. A path left out is reported as ".", a unit left out as an empty string and a value
    // left out as nullopt.
    const struct {
        Args args;
        std::string_view what;
        std::string path;
        std::string unit;
        std::optional<Field> which;
    } cases[] = {
        {{"get", "HScout"}, "get", ".", "HScout", std::nullopt},
        {{"get", "HScout", "Cost"}, "get", ".", "HScout", Field::Cost},
        {{"get", "mod", "HScout"}, "get", "mod", "HScout", std::nullopt},
        {{"get", "-", "[HKScout]", "buildtime"}, "get", "-", "[HKScout]", Field::BuildTime},
        {{"list"}, "list", ".", "", std::nullopt},
        {{"check", "-"}, "check", "-", "", std::nullopt},
        // Paths as Windows users type them too: a slash starts a path, never an option.
        {{"get", "/games/dune/Rules.txt", "HScout"},
         "get",
         "/games/dune/Rules.txt",
         "HScout",
         std::nullopt},
        {{"list", "C:\\Games\\Dune\\rules.txt"},
         "list",
         "C:\\Games\\Dune\\rules.txt",
         "",
         std::nullopt},
        {{"check", "/mods"}, "check", "/mods", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parseArguments(c.args);
        // An ASSERT, not an EXPECT, because the lines below dereference run.
        ASSERT_TRUE(parsed.run.has_value()) << c.args[1] << parsed.err;
        // Without this, a misspelt name in the table above would give null, and a null command in
        // the run would then compare equal to it.
        ASSERT_NE(entryNamed(c.what), nullptr) << c.what;
        EXPECT_EQ(parsed.run->command, entryNamed(c.what));
        EXPECT_EQ(parsed.run->path, c.path);
        EXPECT_EQ(parsed.run->unit, c.unit);
        EXPECT_EQ(parsed.run->which, c.which);
    }
}

// Units and assignments come as one flat list, and each assignment belongs to the unit typed last
// before it. Here [HKScout] is followed by two assignments and Ordos/Kobra by one, which makes the
// three checked below.
TEST(Arguments, SetTakesAssignmentsUnitByUnit) {
    const Parsed parsed = parseArguments(
        {"set", "Rules.txt", "[HKScout]", "cost=5", "BuildTime=", "Ordos/Kobra", "cost=a=b"});
    ASSERT_TRUE(parsed.run.has_value()) << parsed.err;
    EXPECT_EQ(parsed.run->path, "Rules.txt");
    // The size is asserted first because the checks after it index up to 2.
    ASSERT_EQ(parsed.run->assignments.size(), 3u);
    EXPECT_EQ(parsed.run->assignments[0].unit, "[HKScout]");  // brackets are not a list
    // The name was typed as "BuildTime", while other cases here type "buildtime" and "cost": names
    // of values match in any case.
    EXPECT_EQ(parsed.run->assignments[1].which, Field::BuildTime);
    // Nothing after the = is still an assignment, with an empty value; it is not an error.
    EXPECT_EQ(parsed.run->assignments[1].value, "");
    EXPECT_EQ(parsed.run->assignments[2].unit, "Ordos/Kobra");
    // Only the first = separates name from value, so "cost=a=b" keeps "a=b" whole.
    EXPECT_EQ(parsed.run->assignments[2].value, "a=b");

    // With no path before the unit, set falls back to "." as get does. A bare --backup means the
    // suffix ".bak", and -n is the short form of the dry run. Options may follow the assignments.
    const Parsed here = parseArguments({"set", "HScout", "cost=5", "--backup", "-n"});
    ASSERT_TRUE(here.run.has_value()) << here.err;
    EXPECT_EQ(here.run->path, ".");
    EXPECT_EQ(here.run->backupSuffix, ".bak");
    EXPECT_TRUE(here.run->dryRun);
    // A word after --backup is the command's, a PATH here; a suffix is joined with =.
    const Parsed folder = parseArguments({"set", "--backup", "./mod", "HScout", "cost=5"});
    ASSERT_TRUE(folder.run.has_value()) << folder.err;
    EXPECT_EQ(folder.run->path, "./mod");
    EXPECT_EQ(folder.run->backupSuffix, ".bak");
    const Parsed suffix = parseArguments({"apply", "c.csv", "--backup=.orig", "-q"});
    ASSERT_TRUE(suffix.run.has_value()) << suffix.err;
    EXPECT_EQ(suffix.run->backupSuffix, ".orig");
    EXPECT_TRUE(suffix.run->quiet);
}

TEST(Arguments, UsageErrorsExitWithTwoAndRunNothing) {
    // Each row breaks one rule of the grammar: a command or word missing, a unit with no
    // assignment after it, an assignment before any unit, an unknown value name, too many words,
    // "-" where it is not taken, or an option with a bad value or in bad company. The --fields
    // rows show that it is refused beside a path, --catalogue or --faction, and by get.
    const Args cases[] = {
        {},
        {"frobnicate"},
        {"set", "HScout"},
        {"set", "HScout", "cost=5", "AScout"},
        {"set", "cost=5"},
        {"set", "HScout", "speed=5"},
        {"set", "-", "HScout", "cost=5"},
        {"get", "a", "b", "c", "d"},
        {"get", "Rules.txt", "HScout", "speed"},
        {"diff", "a"},
        {"diff", "-", "-"},
        {"apply"},
        {"apply", "-", "c.csv"},
        {"list", "a", "b"},
        {"list", "--format", "xml"},
        {"list", "--faction", "Fremen"},
        {"list", "--bogus"},
        {"list", "--catalogue", "Rules.txt"},
        {"list", "--fields", "Rules.txt"},
        {"list", "--fields", "--catalogue"},
        {"list", "--fields", "--faction", "Ordos"},
        {"get", "--fields", "HScout"},
        {"--bogus"},
        {"get", "Rules.txt"},  // the unit forgotten
        {"get", "mod/rules.TXT", "cost"},
        {"set", "--backup", ".orig", "HScout", "cost=5"},  // the suffix not joined with =
        {"apply", "c.csv", "--backup", ".orig"},
    };
    for (const Args& args : cases) {
        const Parsed parsed = parseArguments(args);
        // The row is printed with each failure, since the loop alone would not tell which command
        // line went wrong.
        EXPECT_FALSE(parsed.run.has_value()) << testing::PrintToString(args);
        EXPECT_EQ(parsed.code, kUsage) << testing::PrintToString(args);
        // CLI11's own messages too say whose they are.
        EXPECT_TRUE(parsed.err.starts_with("krvn-rules: ")) << parsed.err;
    }
}

// An option that takes one value, given twice, is refused in one wording: keeping the last one
// would silently drop the first.
TEST(Arguments, AnOptionGivenTwiceIsAUsageError) {
    // A bare --backup counts as a use of the option just as --backup=.orig does, so any mix of the
    // two forms adds up to two and is refused.
    const struct {
        Args args;
        std::string option;
    } cases[] = {
        {{"list", "--format", "csv", "--format", "tsv"}, "--format"},
        {{"set", "HScout", "cost=5", "--backup=.a", "--backup=.b"}, "--backup"},
        {{"apply", "c.csv", "--backup", "--backup=.orig"}, "--backup"},
        {{"apply", "c.csv", "--backup", "--backup"}, "--backup"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parseArguments(c.args);
        EXPECT_FALSE(parsed.run.has_value()) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.code, kUsage) << testing::PrintToString(c.args);
        // The whole text is compared: the program's prefix, the option, CLI11's wording and the
        // closing hint. If CLI11 changes its wording, this expectation has to follow.
        EXPECT_EQ(parsed.err, "krvn-rules: " + c.option +
                                  ": At Most 1 required but received 2\nRun with --help for more "
                                  "information.\n");
    }
}

// A usage error quotes what was typed: its control characters come out escaped, and a line
// break in a word cannot start a message of its own.
TEST(Arguments, UsageErrorsShowTheWordsTypedEscaped) {
    // A control character comes out as \x and two lower-case hex digits, but a line break as \n.
    // The set row also shows which unit is blamed: the one left without an assignment, although a
    // complete unit follows it.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"get", "Rules.txt", "HScout", "co\x07st"},
         "get: \"co\\x07st\" is neither cost nor buildtime"},
        {{"list", "--faction", "Ord\nkrvn-rules: os"},
         "--faction: no faction \"Ord\\nkrvn-rules: os\" (Atreides, Harkonnen, Ordos or "
         "Subhouses)"},
        {{"set", "HScout", "cost=5", "\x1b[2JAScout", "Ordos/Kobra", "cost=1"},
         "set: no cost=V or buildtime=V for \"\\x1b[2JAScout\""},
        // The parser's own message quotes the word too.
        {{"list", "--format", "t\x1b[2Jble"}, "--format: t\\x1b[2Jble not in {table,csv,tsv,json}"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parseArguments(c.args);
        EXPECT_EQ(parsed.code, kUsage) << testing::PrintToString(c.args);
        // Comparing all of err, not searching in it, is what catches a raw control character or an
        // extra line.
        EXPECT_EQ(parsed.err,
                  "krvn-rules: " + c.message + "\nRun with --help for more information.\n");
    }
}

// An empty run does not by itself mean failure: for help and version the code is kOk and the text
// is in out, with err empty. Callers have to go by the code.
TEST(Arguments, HelpAndVersionGoToStandardOutput) {
    for (const Args& args : {Args{"--help"}, Args{"set", "--help"}, Args{"--version"}}) {
        const Parsed parsed = parseArguments(args);
        EXPECT_FALSE(parsed.run.has_value());
        EXPECT_EQ(parsed.code, kOk);
        EXPECT_FALSE(parsed.out.empty());
        EXPECT_TRUE(parsed.err.empty());
    }
}

// "help" is a command word for people who type it as git and apt take it.
TEST(Arguments, HelpWordPrintsTheHelpOfItsCommand) {
    // Each pair holds the words typed and the option form they must equal. Bare "help" stands for
    // the top-level --help, and the loop adds one pair for each command in the table.
    std::vector<std::pair<Args, Args>> cases = {{{"help"}, {"--help"}}};
    for (const Command& command : commands()) {
        cases.push_back(
            {{"help", std::string(command.name)}, {std::string(command.name), "--help"}});
    }
    for (const auto& [typed, option] : cases) {
        const Parsed parsed = parseArguments(typed);
        // The expected text is parsed afresh from the option form, so rewording a help text needs
        // no change here.
        const Parsed expected = parseArguments(option);
        EXPECT_FALSE(parsed.run.has_value()) << testing::PrintToString(typed);
        EXPECT_EQ(parsed.code, kOk) << testing::PrintToString(typed) << parsed.err;
        EXPECT_EQ(parsed.out, expected.out) << testing::PrintToString(typed);
        EXPECT_EQ(parsed.err, "");
    }
    // The word after help must be a command that exists, and there may be only one.
    for (const Args& args : {Args{"help", "lsit"}, Args{"help", "set", "get"}}) {
        EXPECT_EQ(parseArguments(args).code, kUsage) << testing::PrintToString(args);
    }
}

// A command or an option a typo away from one that exists is named in the message.
TEST(Arguments, TyposGetTheClosestName) {
    // The messages spell out the full list of commands in table order, so adding, renaming or
    // moving a command means editing these strings. An option is quoted without its value:
    // "--fraction=Ordos" is reported as '--fraction'. An unknown option before any command gets a
    // different message, which explains the order of words.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"lsit"},
         "unknown command 'lsit'; did you mean 'list'? The commands are list, get, set, diff, "
         "apply, check and convert-line-ends"},
        {{"chek", "Rules.txt"},
         "unknown command 'chek'; did you mean 'check'? The commands are "
         "list, get, set, diff, apply, check and convert-line-ends"},
        {{"frobnicate"},
         "unknown command 'frobnicate'; the commands are list, get, set, diff, apply, check and "
         "convert-line-ends"},
        {{"list", "--formt", "json"}, "list has no option '--formt'; did you mean '--format'?"},
        {{"list", "--fraction=Ordos"},
         "list has no option '--fraction'; did you mean '--faction'?"},
        {{"set", "HScout", "cost=5", "--dryrun"},
         "set has no option '--dryrun'; did you mean '--dry-run'?"},
        {{"--hepl"},
         "unknown option '--hepl'; did you mean '--help'? A command comes first (list, get, set, "
         "diff, apply, check and convert-line-ends), then its options"},
        // Nothing close: the parser's own words.
        {{"list", "--bogus"}, "the following argument was not expected: --bogus"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parseArguments(c.args);
        EXPECT_EQ(parsed.code, kUsage) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.err,
                  "krvn-rules: " + c.message + "\nRun with --help for more information.\n");
    }
}

// Each command's help has one usage line, which is its grammar, and says how a unit is named
// only where the command takes one; so does the list of commands.
TEST(Arguments, EachCommandTakesTheOptionsItsEntrySays) {
    const std::string top = parseArguments({"--help"}).out;
    for (const Command& command : commands()) {
        const std::string name(command.name);
        const Parsed parsed = parseArguments({name, "--help"});
        ASSERT_EQ(parsed.code, kOk) << name << parsed.err;
        EXPECT_NE(parsed.out.find(std::string(command.help)), std::string::npos) << name;
        std::vector<std::string> usage;
        std::istringstream lines(parsed.out);
        for (std::string line; std::getline(lines, line);) {
            // "sage:" matches both "Usage:" and "usage:", and the second test catches a usage line
            // without that word. Gathering every such line lets the comparison below fail on a
            // second one as well as on a wrong one.
            if (line.find("sage:") != std::string::npos || line.find("krvn-rules ") == 0) {
                usage.push_back(line);
            }
        }
        EXPECT_EQ(usage, std::vector<std::string>{"Usage: krvn-rules " + name + " [OPTIONS] " +
                                                  std::string(command.grammar)})
            << parsed.out;
        // The grammar decides whether the explanation of UNIT is expected; both help texts are
        // then checked for its presence or its absence.
        const bool takesUnit = command.grammar.find("UNIT") != std::string_view::npos;
        EXPECT_EQ(parsed.out.find("UNIT: ") != std::string::npos, takesUnit) << name;
        // In the list of commands: this one's line and the lines under it.
        std::string entry;
        bool in = false;
        std::istringstream topLines(top);
        for (std::string line; std::getline(topLines, line);) {
            // A line indented by exactly two spaces starts a new entry, and deeper lines belong to
            // the entry above. For "list", the line "  list ..." switches collecting on, the next
            // two-space line switches it off, and so does an empty line. The space after the name
            // keeps it from matching a longer name that begins the same way.
            if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ') {
                in = line.starts_with("  " + name + " ");
            } else if (line.empty()) {
                in = false;
            }
            entry += in ? line + "\n" : "";
        }
        ASSERT_FALSE(entry.empty()) << top;
        EXPECT_NE(entry.find("krvn-rules " + name + " " + std::string(command.grammar)),
                  std::string::npos)
            << entry;
        EXPECT_EQ(entry.find("UNIT: ") != std::string::npos, takesUnit) << entry;
        // Both --dry-run and --backup hang on the single flag takes.write, so a command has either
        // both or neither.
        const struct {
            bool taken;
            const char* option;
        } options[] = {
            {command.takes.format, "--format"},
            {command.takes.faction, "--faction"},
            {command.takes.catalogue, "--catalogue"},
            {command.takes.write, "--dry-run"},
            {command.takes.write, "--backup"},
            // For the completions: taken by list, shown by no help.
            {false, "--fields"},
        };
        for (const auto& o : options) {
            // This fails both ways: when an option taken is not shown and when one not taken is.
            // The search covers the whole help, so even a mention in prose counts as shown.
            EXPECT_EQ(parsed.out.find(o.option) != std::string::npos, o.taken)
                << name << " " << o.option;
        }
    }
}

// The help shows an option as it is typed, its value named in words; the parser's own notation
// (a flag's default in braces, a type, the list of words a check takes) is not for people.
TEST(Arguments, HelpShowsOptionsAsTheyAreTyped) {
    const struct {
        Args args;
        std::string line;  // how the option starts its line
    } cases[] = {
        {{"list", "--help"}, "  --format FORMAT "},    {{"list", "--help"}, "  --faction NAME "},
        {{"check", "--help"}, "  --format FORMAT "},   {{"set", "--help"}, "  --backup[=SUFFIX] "},
        {{"apply", "--help"}, "  --backup[=SUFFIX] "}, {{"--help"}, "  -q,--quiet "},
    };
    for (const auto& c : cases) {
        const std::string help = parseArguments(c.args).out;
        // The line break in front ties the match to the start of a line, and the trailing space in
        // c.line makes sure nothing is attached to the option or its value's name.
        EXPECT_NE(help.find("\n" + c.line), std::string::npos) << c.line << "\n" << help;
    }
    for (const Command& command : commands()) {
        const std::string help = parseArguments({std::string(command.name), "--help"}).out;
        // TEXT is the type name CLI11 shows for an option that takes a string; braces enclose its
        // defaults and its lists of accepted words.
        for (const char* notation : {"{", "TEXT", ":{"}) {
            EXPECT_EQ(help.find(notation), std::string::npos) << notation << "\n" << help;
        }
    }
}

// Quiet is taken before the command, after it, or in both places at once: as a flag without a
// value, it is not refused when repeated. It defaults to off, and alone it does not make up for a
// missing command.
TEST(Arguments, QuietMayComeBeforeTheCommand) {
    const struct {
        Args args;
        std::string_view command;
    } cases[] = {
        {{"-q", "list"}, "list"},
        {{"--quiet", "get", "HScout"}, "get"},
        {{"-q", "set", "HScout", "cost=5", "-q"}, "set"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parseArguments(c.args);
        ASSERT_TRUE(parsed.run.has_value()) << testing::PrintToString(c.args) << parsed.err;
        EXPECT_EQ(parsed.run->command, entryNamed(c.command));
        EXPECT_TRUE(parsed.run->quiet);
    }
    EXPECT_FALSE(parseArguments({"list"}).run->quiet);
    EXPECT_EQ(parseArguments({"-q"}).code, kUsage);
}

TEST(Arguments, FactionsAreTheCataloguesInAnyCase) {
    // A faction outside the catalogue is used on purpose, because the refusal has to list the ones
    // that exist.
    const std::string unknown = parseArguments({"list", "--faction", "Fremen"}).err;
    const std::string help = parseArguments({"list", "--help"}).out;
    const std::size_t option = help.find("Only this faction: ");
    ASSERT_NE(option, std::string::npos) << help;
    // Cut to the end of the option's line, so a faction named elsewhere in the help does not
    // count.
    const std::string optionHelp = help.substr(option, help.find('\n', option) - option);
    for (const rules::Faction& faction : rules::Factions()) {
        const std::string name(faction.name);
        EXPECT_NE(unknown.find(name), std::string::npos) << name;
        EXPECT_NE(optionHelp.find(name), std::string::npos) << name;
        for (const std::string& typed : {name, rules::asciiLowered(name)}) {
            const Parsed parsed = parseArguments({"list", "--faction", typed});
            ASSERT_TRUE(parsed.run.has_value()) << typed << parsed.err;
            // The run keeps the name as it was typed, not in the catalogue's spelling, so code
            // that reads factionName cannot rely on its case.
            EXPECT_EQ(parsed.run->factionName, typed);
        }
    }
}

// The help's example of each way to name a unit names one and the same catalogued unit.
TEST(Arguments, HelpsUnitExampleNamesOneUnitThreeWays) {
    const std::string help = parseArguments({"get", "--help"}).out;
    const std::string intro = "UNIT: Faction/Name (";
    const std::size_t at = help.find(intro);
    ASSERT_NE(at, std::string::npos) << help;
    // What is left is the rest of that line, in the form "A), B or [C]", where A, B and C are the
    // three ways to name the unit.
    const std::string line =
        help.substr(at + intro.size(), help.find('\n', at) - at - intro.size());
    const std::size_t close = line.find("), ");
    const std::size_t orAt = line.find(" or ", close);
    // If "), " was not found, close is npos and this search finds nothing either, so the one check
    // below covers both separators.
    ASSERT_NE(orAt, std::string::npos) << line;
    const std::optional<int> unit = rules::findUnit(line.substr(0, close));
    ASSERT_TRUE(unit.has_value()) << line;
    // The first form has to be the exact qualified name; the other two need only lead to the same
    // unit.
    EXPECT_EQ(line.substr(0, close), rules::qualifiedName(*unit));
    // The offsets skip the separators, 3 characters for "), " and 4 for " or ". In "A), B or [C]",
    // close is 1 and orAt is 5, so B starts at 4 with length 5 - 1 - 3 = 1, and [C] starts at 9.
    EXPECT_EQ(rules::findUnit(line.substr(close + 3, orAt - close - 3)), unit) << line;
    EXPECT_EQ(rules::findUnit(line.substr(orAt + 4)), unit) << line;
    EXPECT_TRUE(line.substr(orAt + 4).starts_with('[')) << line;
}

}  // namespace
}  // namespace cli
