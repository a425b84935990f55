// The command line of krvn-rules, read into what to do without doing any of it, so that the
// parser can be tested and fuzzed on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Output.h"
#include "rules/Rules.h"

namespace cli {

// Exit codes, documented in --help, the manual page and the README. Where a command meets
// several outcomes, it exits with the highest.
enum Exit : int {
    kOk = 0,
    kNegative = 1,  // not found, differences, problems
    kUsage = 2,
    kFileError = 3,  // a file missing or unreadable, or not a rules file
    // A value with a line break, 0x1A or a character outside Latin-1, or a CSV file that cannot
    // be read as changes at all.
    kInvalidInput = 4,
    kWriteFailed = 5,  // nothing was changed
};

struct Command;

// One "cost=V" or "buildtime=V" of set, the value still as typed (UTF-8).
struct Assignment {
    std::string unit;
    rules::Field which = rules::Field::Cost;
    std::string value;
};

struct Invocation {
    const Command* command = nullptr;  // an entry of commands(), never null in a Parsed run
    std::string path = ".";            // the rules file or its folder; "-" standard input; diff's A
    std::string other;                 // diff's B, apply's CSV file ("-" standard input)
    std::string unit;                  // get
    std::optional<rules::Field> which;    // get; unset: both values
    std::vector<Assignment> assignments;  // set, in command-line order
    std::optional<Format> outputFormat;   // unset: table on a terminal, else csv
    std::string factionName;              // list --faction; checked to name a faction
    bool catalogue = false;               // list --catalogue
    bool fields = false;                  // list --fields
    bool dryRun = false;
    std::string backupSuffix;  // empty: no backup
    bool quiet = false;
};

struct Parsed {
    std::optional<Invocation> run;  // empty: nothing to run, exit with code
    int code = kOk;
    std::string out;  // --help and --version text
    std::string err;  // the usage error
};

// args without the program's name.
Parsed parseArguments(std::vector<std::string> args);

// For the commands' readers of their words: a usage error that CLI11 cannot see, and the
// value names of rules::kFields, whatever their case.
struct UsageError {
    std::string text;
};
std::optional<rules::Field> fieldNamed(std::string_view word);
// "get takes [PATH] UNIT [cost|buildtime]": the grammar of run's command.
UsageError grammarError(const Invocation& run);
// The words of a command that reads one file and takes nothing else.
void readOptionalPath(const std::vector<std::string>& words, Invocation& run);

}  // namespace cli
