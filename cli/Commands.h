// Running a parsed command line.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "rules/TextFile.h"

namespace cli {

struct Io {
    std::ostream& out;  // data
    std::ostream& err;  // messages
    bool outIsTerminal = false;
    // All of standard input; raises rules::EInOutError when it cannot be read.
    std::function<std::string()> readInput;
};

// Everything a source gives until its end; raises rules::EInOutError.
std::string readAll(rules::ByteSource& source);

// Needs BuildCatalogue. Returns the exit code.
int execute(const Invocation& run, Io& io);

// ParseArguments, then Execute.
int run(const std::vector<std::string>& args, Io& io);

}  // namespace cli
