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
    std::string Unit;
    Field Which = Field::Cost;
    std::string Value;
};

struct Invocation {
    Command What = Command::List;
    std::string Path = ".";     // the rules file or its folder; "-" standard input; diff's A
    std::string Other;          // diff's B, apply's CSV file ("-" standard input)
    std::string Unit;           // get
    Field Which = Field::Both;  // get
    std::vector<Assignment> Assignments;  // set, in command-line order
    std::optional<Format> OutputFormat;   // unset: table on a terminal, else csv
    std::string FactionName;              // list --faction; checked to name a faction
    bool DryRun = false;
    std::string BackupSuffix;  // empty: no backup
    bool Quiet = false;
};

struct Parsed {
    std::optional<Invocation> Run;  // empty: nothing to run, exit with Code
    int Code = kOk;
    std::string Out;  // --help and --version text
    std::string Err;  // the usage error
};

// args without the program's name. Needs the catalogue only for --faction's check.
Parsed ParseArguments(const std::vector<std::string>& args);

}  // namespace cli
