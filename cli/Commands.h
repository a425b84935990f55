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
    std::ostream& Out;  // data
    std::ostream& Err;  // messages
    bool OutIsTerminal = false;
    // All of standard input; raises rules::EInOutError when it cannot be read.
    std::function<std::string()> ReadInput;
};

// Everything a source gives until its end; raises rules::EInOutError.
std::string ReadAll(rules::ByteSource& source);

// Needs BuildCatalogue. Returns the exit code.
int Execute(const Invocation& run, Io& io);

// ParseArguments, then Execute.
int Run(const std::vector<std::string>& args, Io& io);

}  // namespace cli
