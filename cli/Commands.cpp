#include "cli/Commands.h"

#include <new>

#include "rules/Errors.h"

#include "cli/Output.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"

namespace cli {

namespace {

constexpr Command kCommands[] = {
    {"list",
     "Print every catalogued unit's values.",
     "[PATH]",
     {.format = true, .faction = true, .catalogue = true},
     readList,
     runList},
    {"get",
     "Print a unit's cost and build time, or one of them.",
     "[PATH] UNIT [cost|buildtime]",
     {},
     readGet,
     runGet},
    {"set",
     "Change values, all in one save; nothing is written on an error.",
     "[PATH] UNIT cost=V [buildtime=V] [UNIT ...]",
     {.write = true},
     readSet,
     runSet},
    {"diff",
     "Print the units whose values differ between two rules files.",
     "A B",
     {.format = true},
     readDiff,
     runDiff},
    {"apply",
     "Set the values of a CSV file as list and diff write it (a blank cell keeps a value).",
     "[PATH] CHANGES.csv|-",
     {.write = true},
     readApply,
     runApply},
    {"check",
     "Report what the editor would read differently than expected.",
     "[PATH]",
     {.format = true},
     readOptionalPath,
     runCheck},
};

}  // namespace

std::span<const Command> commands() {
    return kCommands;
}

int execute(const Invocation& run, Io& io) {
    try {
        return run.command->run(run, io);
    } catch (const FileFailure& e) {
        printLine(io.err, "krvn-rules: " + e.name + ": " + e.what);
        return kFileError;
    } catch (const std::bad_alloc&) {
        // Saves write nothing until their copy is complete, so nothing was changed.
        io.err << "krvn-rules: " << rules::errorText(rules::kNotEnoughMemory)
               << (run.command->takes.write ? "; nothing was changed\n" : "\n");
        return run.command->takes.write ? kWriteFailed : kFileError;
    }
}

int run(const std::vector<std::string>& args, Io& io) {
    const Parsed parsed = parseArguments(args);
    io.out << parsed.out;
    io.err << parsed.err;
    return parsed.run ? execute(*parsed.run, io) : parsed.code;
}

}  // namespace cli
