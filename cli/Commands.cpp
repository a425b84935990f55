/*
 * Holds the table of subcommands and carries one command line from its words to an exit code. run
 * parses the words, prints whatever text the parse left, and goes on to execute only if there is
 * an Invocation. execute calls the function its table entry points to and turns a file failure or
 * a lack of memory into a message and a code.
 */
#include "cli/Commands.h"

#include <new>
#include <string>

#include "rules/Errors.h"

#include "cli/FieldWords.h"
#include "cli/Output.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"

namespace cli {

namespace {

// "[PATH] UNIT [cost|buildtime]"
std::string getGrammar() {
    return "[PATH] UNIT [" + fieldWords(&rules::FieldInfo::name, "|", "|") + "]";
}

// "[PATH] UNIT cost=V [buildtime=V] [UNIT ...]": one value is needed, any of them, and the
// first stands for it.
std::string setGrammar() {
    std::string assignments;
    for (const rules::FieldInfo& field : rules::kFields) {
        const std::string word = std::string(field.name) + "=V";
        // Compares addresses, not names, so field must stay a reference into kFields: a copy would
        // match nothing and put even the first value in brackets.
        assignments += &field == &rules::kFields.front() ? word : " [" + word + "]";
    }
    return "[PATH] UNIT " + assignments + " [UNIT ...]";
}

}  // namespace

std::span<const Command> commands() {
    // The texts that name the values are made from the table of fields once, and live as long
    // as the commands that point to them.
    static const std::string getHelp = "Print a unit's " +
                                       fieldWords(&rules::FieldInfo::label, ", ", " and ") +
                                       ", or one of them.";
    static const std::string getWords = getGrammar();
    static const std::string setWords = setGrammar();
    // Comes after the strings above because its views are taken from them as it is initialised.
    // Options an entry does not name stay false.
    static const Command table[] = {
        {"list",
         "Print every catalogued unit's values.",
         "[PATH]",
         {.format = true, .faction = true, .catalogue = true, .fields = true},
         readList,
         runList},
        {"get", getHelp, getWords, {.format = true}, readGet, runGet},
        {"set",
         "Change values, all in one save; nothing is written on an error.",
         setWords,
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
        {"convert-line-ends",
         "Turn each line feed that ends no CR LF into CR LF, every other byte as it is.",
         "[PATH]",
         {.write = true},
         readOptionalPath,
         runConvertLineEnds},
    };
    return table;
}

int execute(const Invocation& run, Io& io) {
    // Silenced before the command starts, so that it has no chance to draw; progress is null when
    // there is no such line.
    if (run.quiet && io.progress != nullptr) {
        io.progress->silence();
    }
    // Exceptions of other types pass through to the caller.
    try {
        return run.command->run(run, io);
    } catch (const FileFailure& e) {
        printLine(io.err, "krvn-rules: " + (e.name.empty() ? "" : e.name + ": ") + e.what);
        return kFileError;
    } catch (const std::bad_alloc&) {
        // Saves write nothing until their copy is complete, so nothing was changed.
        io.err << "krvn-rules: " << rules::errorText(rules::kNotEnoughMemory)
               << (run.command->takes.write ? "; nothing was changed\n" : "\n");
        // The code follows what the command may do, not how far it got: set gives 5 even with
        // --dry-run, list gives 3.
        return run.command->takes.write ? kWriteFailed : kFileError;
    }
}

int run(const std::vector<std::string>& args, Io& io) {
    const Parsed parsed = parseArguments(args);
    io.out << parsed.out;
    io.err << parsed.err;
    // Without a run, as after --help, the parse's own code is the result.
    return parsed.run ? execute(*parsed.run, io) : parsed.code;
}

}  // namespace cli
