// The command line of krvn-rules, read into what to do without doing any of it, so that the
// parser can be tested and fuzzed on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Output.h"

namespace cli {

// Exit codes, documented in --help, the manual page and the README.
enum Exit : int {
    kOk = 0,
    kNegative = 1,  // not found, differences, problems
    kUsage = 2,
    kFileError = 3,     // a file missing or unreadable
    kInvalidValue = 4,  // a line break, 0x1A or a character outside Latin-1 in a value
    kWriteFailed = 5,   // nothing was changed
};

enum class Command { List, Get, Set, Diff, Apply, Check };
enum class Field { Both, Cost, BuildTime };

// One "cost=V" or "buildtime=V" of set, the value still as typed (UTF-8).
struct Assignment {
    std::string unit;
    Field which = Field::Cost;
    std::string value;
};

struct Invocation {
    Command what = Command::List;
    std::string path = ".";     // the rules file or its folder; "-" standard input; diff's A
    std::string other;          // diff's B, apply's CSV file ("-" standard input)
    std::string unit;           // get
    Field which = Field::Both;  // get
    std::vector<Assignment> assignments;  // set, in command-line order
    std::optional<Format> outputFormat;   // unset: table on a terminal, else csv
    std::string factionName;              // list --faction; checked to name a faction
    bool dryRun = false;
    std::string backupSuffix;  // empty: no backup
    bool quiet = false;
};

struct Parsed {
    std::optional<Invocation> run;  // empty: nothing to run, exit with Code
    int code = kOk;
    std::string out;  // --help and --version text
    std::string err;  // the usage error
};

// args without the program's name. Needs the catalogue only for --faction's check.
Parsed parseArguments(const std::vector<std::string>& args);

}  // namespace cli
