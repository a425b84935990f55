// The commands of krvn-rules as one table: the parser builds its subcommands from it, --help
// prints it, and a parsed command line runs through it.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Progress.h"
#include "rules/Rules.h"

namespace cli {

struct Io {
    std::ostream& out;  // data
    std::ostream& err;  // messages
    bool outIsTerminal = false;
    // Reads up to size bytes of standard input, 0 at its end; raises rules::EInOutError when it
    // cannot be read.
    rules::RulesInput::Read readInput;
    // Standard error's progress line, if any.
    ProgressLine* progress = nullptr;
};

// The options a command takes besides --help and --quiet.
struct Takes {
    bool format = false;     // --format
    bool faction = false;    // --faction
    bool write = false;      // --dry-run and --backup[=SUFFIX]
    bool catalogue = false;  // --catalogue
    bool fields = false;     // --fields, which the help leaves out
};

struct Command {
    std::string_view name;
    std::string_view help;     // one sentence
    std::string_view grammar;  // its words, as "krvn-rules NAME GRAMMAR"
    Takes takes;
    // Takes the command's words, what is left of its command line without the options, into
    // run; raises UsageError.
    void (*read)(const std::vector<std::string>& words, Invocation& run);
    // Returns the exit code.
    int (*run)(const Invocation& run, Io& io);
};

// In the order --help lists them.
std::span<const Command> commands();

// Runs the parsed command line's command. Returns the exit code.
int execute(const Invocation& run, Io& io);

// parseArguments, then execute.
int run(const std::vector<std::string>& args, Io& io);

}  // namespace cli
