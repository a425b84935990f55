#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <sstream>

#include "cli/Commands.h"
#include "cli/Units.h"
#include "krvn/Version.h"

namespace cli {

namespace {

constexpr char kExitCodes[] =
    "Exit codes: 0 success, 1 a negative answer (not found, differences, problems), 2 usage "
    "error,\n3 file missing or unreadable, 4 an invalid value, 5 a write that failed (nothing "
    "changed).\nPATH is a rules file or a folder holding one; it defaults to the current folder, "
    "and -\nreads standard input where nothing is written. Values are taken as UTF-8 and written "
    "as\nLatin-1; what is printed is UTF-8.\n";

// CLI11 reads a word in brackets given to a list of words as a list of its own ("[a,b]" is a
// and b), which would make "[HKScout]" the unit "HKScout". Such words pass through the parser
// behind a marker byte; a word that starts with the marker gets one too, so that taking one
// marker off afterwards gives back exactly the word typed.
constexpr char kKeep = '\x1F';

std::string shielded(const std::string& word) {
    return word.starts_with('[') || word.starts_with(kKeep) ? kKeep + word : word;
}

std::string unprotected(const std::string& word) {
    return word.starts_with(kKeep) ? word.substr(1) : word;
}

Format formatNamed(const std::string& name) {
    const std::string text = rules::asciiLowered(name);
    return text == "csv"    ? Format::Csv
           : text == "tsv"  ? Format::Tsv
           : text == "json" ? Format::Json
                            : Format::Table;
}

}  // namespace

std::optional<rules::Field> fieldNamed(std::string_view word) {
    for (const rules::Field which : {rules::Field::Cost, rules::Field::BuildTime}) {
        if (rules::sameIgnoringAsciiCase(word, rules::fieldName(which))) {
            return which;
        }
    }
    return std::nullopt;
}

UsageError grammarError(const Invocation& run) {
    return {std::string(run.command->name) + " takes " + std::string(run.command->grammar)};
}

void readOptionalPath(const std::vector<std::string>& words, Invocation& run) {
    if (words.size() > 1) {
        throw UsageError{std::string(run.command->name) + " takes at most one PATH"};
    }
    if (!words.empty()) {
        run.path = words[0];
    }
}

Parsed parseArguments(const std::vector<std::string>& args) {
    CLI::App app("Reads, compares and changes the unit values of a rules file.", "krvn-rules");
    app.footer(kExitCodes);
    app.set_version_flag("--version", std::string("krvn-rules ") + krvn::kVersion);
    app.require_subcommand(1);

    Invocation run;
    std::vector<std::string> words;
    std::string format;
    bool quiet = false;
    std::string backup;
    std::vector<CLI::Option*> backupOptions;
    const auto formats = CLI::IsMember({"table", "csv", "tsv", "json"}, CLI::ignore_case);

    const std::string naming = "\n  UNIT: " + unitNamingHelp();
    for (const Command& entry : commands()) {
        const std::string name(entry.name);
        const std::string grammar(entry.grammar);
        CLI::App* command = app.add_subcommand(
            name, std::string(entry.help) + "\n  krvn-rules " + name + " " + grammar + naming);
        command->add_option("args", words, grammar);
        command->add_flag("-q,--quiet", quiet, "No notes on standard error, only errors");
        if (entry.takes.format) {
            command
                ->add_option("--format", format,
                             "table, csv, tsv or json (default: table "
                             "on a terminal, else csv)")
                ->check(formats);
        }
        if (entry.takes.faction) {
            command->add_option("--faction", run.factionName,
                                "Only this faction: " + factionNames(", "));
        }
        if (entry.takes.write) {
            command->add_flag("-n,--dry-run", run.dryRun,
                              "Print a unified diff of the change, write nothing");
            backupOptions.push_back(command->add_flag(
                "--backup{.bak}", backup, "--backup[=SUFFIX]: keep the old file as PATH.bak"));
        }
        command->callback([&run, &entry] { run.command = &entry; });
    }

    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    try {
        // CLI11 would answer an unknown first word with "A subcommand is required".
        if (!args.empty() && !args[0].starts_with('-') &&
            std::none_of(commands().begin(), commands().end(),
                         [&](const Command& c) { return c.name == args[0]; })) {
            std::string names;
            for (const Command& c : commands()) {
                names += (names.empty() ? "" : ", ") + std::string(c.name);
            }
            throw UsageError{"no subcommand \"" + args[0] + "\"; the subcommands are " + names};
        }
        std::vector<std::string> reversed;
        std::transform(args.rbegin(), args.rend(), std::back_inserter(reversed), shielded);
        app.parse(reversed);
        std::transform(words.begin(), words.end(), words.begin(), unprotected);
        run.command->read(words, run);
        if (!run.factionName.empty() && rules::findFaction(run.factionName) == nullptr) {
            throw UsageError{"--faction: no faction \"" + run.factionName + "\" (" +
                             factionNames(" or ") + ")"};
        }
        // "--backup=" names no suffix, so it keeps the usual one.
        if (backup.empty() && std::any_of(backupOptions.begin(), backupOptions.end(),
                                          [](const CLI::Option* o) { return o->count() > 0; })) {
            backup = ".bak";
        }
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        parsed.code = e.get_exit_code() == 0 ? kOk : kUsage;
        (void)code;
        parsed.out = out.str();
        parsed.err = err.str();
        return parsed;
    } catch (const UsageError& e) {
        parsed.code = kUsage;
        parsed.err = "krvn-rules: " + e.text + "\nRun with --help for more information.\n";
        return parsed;
    }
    if (!format.empty()) {
        run.outputFormat = formatNamed(format);
    }
    run.quiet = quiet;
    run.backupSuffix = backup;
    parsed.run = std::move(run);
    return parsed;
}

}  // namespace cli
