#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <sstream>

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

// A usage error found after CLI11 has done its part.
struct UsageError {
    std::string text;
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

std::optional<Field> fieldNamed(const std::string& word) {
    const std::string name = lowered(word);
    if (name == "cost") {
        return Field::Cost;
    }
    if (name == "buildtime") {
        return Field::BuildTime;
    }
    return std::nullopt;
}

void readGet(const std::vector<std::string>& words, Invocation& run) {
    if (words.empty() || words.size() > 3) {
        throw UsageError{"get takes [PATH] UNIT [cost|buildtime]"};
    }
    std::size_t unitAt = words.size() == 3 ? 1 : 0;
    // Two words are PATH UNIT unless the second names a value: a unit is never called "cost".
    if (words.size() == 2 && !fieldNamed(words[1])) {
        unitAt = 1;
    }
    if (unitAt == 1) {
        run.path = words[0];
    }
    run.unit = words[unitAt];
    if (unitAt + 1 < words.size()) {
        const std::optional<Field> which = fieldNamed(words[unitAt + 1]);
        if (!which) {
            throw UsageError{"get: \"" + words[unitAt + 1] + "\" is neither cost nor buildtime"};
        }
        run.which = *which;
    }
}

void readSet(const std::vector<std::string>& words, Invocation& run) {
    // The path is left out when the second word is already an assignment.
    std::size_t at = 0;
    if (words.size() >= 2 && words[0].find('=') == std::string::npos &&
        words[1].find('=') == std::string::npos) {
        run.path = words[0];
        at = 1;
    }
    std::string unit;
    bool assigned = true;
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            if (!assigned) {
                throw UsageError{"set: no cost=V or buildtime=V for \"" + unit + "\""};
            }
            unit = word;
            assigned = false;
            continue;
        }
        if (unit.empty()) {
            throw UsageError{"set: \"" + word + "\" comes before any UNIT"};
        }
        const std::optional<Field> which = fieldNamed(word.substr(0, equals));
        if (!which) {
            throw UsageError{"set: \"" + word + "\" sets neither cost nor buildtime"};
        }
        run.assignments.push_back({unit, *which, word.substr(equals + 1)});
        assigned = true;
    }
    if (run.assignments.empty() || !assigned) {
        throw UsageError{"set takes [PATH] UNIT cost=V [buildtime=V] [UNIT ...]"};
    }
    if (run.path == "-") {
        throw UsageError{"set writes the rules file, so it cannot be standard input"};
    }
}

void readWords(const std::vector<std::string>& words, Invocation& run) {
    auto takeAtMost = [&](std::size_t most, const char* usage) {
        if (words.size() > most) {
            throw UsageError{usage};
        }
    };
    switch (run.what) {
        case Command::List:
            takeAtMost(1, "list takes at most one PATH");
            if (!words.empty()) {
                run.path = words[0];
            }
            break;
        case Command::Check:
            takeAtMost(1, "check takes at most one PATH");
            if (!words.empty()) {
                run.path = words[0];
            }
            break;
        case Command::Get:
            readGet(words, run);
            break;
        case Command::Set:
            readSet(words, run);
            break;
        case Command::Diff:
            if (words.size() != 2) {
                throw UsageError{"diff takes two rules files A B"};
            }
            if (words[0] == "-" && words[1] == "-") {
                throw UsageError{"diff: only one of A and B can be standard input"};
            }
            run.path = words[0];
            run.other = words[1];
            break;
        case Command::Apply:
            if (words.empty() || words.size() > 2) {
                throw UsageError{"apply takes [PATH] CHANGES.csv"};
            }
            if (words.size() == 2) {
                run.path = words[0];
            }
            run.other = words.back();
            if (run.path == "-") {
                throw UsageError{"apply writes the rules file, so it cannot be standard input"};
            }
            break;
    }
}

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
    const std::string text = lowered(name);
    return text == "csv"    ? Format::Csv
           : text == "tsv"  ? Format::Tsv
           : text == "json" ? Format::Json
                            : Format::Table;
}

}  // namespace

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

    struct Sub {
        Command what;
        const char* name;
        const char* help;
        const char* grammar;
    };
    const Sub subs[] = {
        {Command::List, "list", "Print every catalogued unit's values.", "[PATH]"},
        {Command::Get, "get", "Print a unit's cost and build time, or one of them.",
         "[PATH] UNIT [cost|buildtime]"},
        {Command::Set, "set", "Change values, all in one save; nothing is written on an error.",
         "[PATH] UNIT cost=V [buildtime=V] [UNIT ...]"},
        {Command::Diff, "diff", "Print the units whose values differ between two rules files.",
         "A B"},
        {Command::Apply, "apply",
         "Set the values of a CSV file as list and diff write it (a blank cell keeps a value).",
         "[PATH] CHANGES.csv|-"},
        {Command::Check, "check", "Report what the editor would read differently than expected.",
         "[PATH]"},
    };
    for (const Sub& sub : subs) {
        CLI::App* command = app.add_subcommand(
            sub.name, std::string(sub.help) + "\n  krvn-rules " + sub.name + " " + sub.grammar +
                          "\n  UNIT: Faction/Name (Harkonnen/Scout), HScout or [HKScout]");
        command->add_option("args", words, sub.grammar);
        command->add_flag("-q,--quiet", quiet, "No notes on standard error, only errors");
        if (sub.what == Command::List || sub.what == Command::Diff || sub.what == Command::Check) {
            command
                ->add_option("--format", format,
                             "table, csv, tsv or json (default: table "
                             "on a terminal, else csv)")
                ->check(formats);
        }
        if (sub.what == Command::List) {
            command->add_option("--faction", run.factionName,
                                "Only this faction: Atreides, Harkonnen, Ordos, Subhouses");
        }
        if (sub.what == Command::Set || sub.what == Command::Apply) {
            command->add_flag("-n,--dry-run", run.dryRun,
                              "Print a unified diff of the change, write nothing");
            backupOptions.push_back(command->add_flag(
                "--backup{.bak}", backup, "--backup[=SUFFIX]: keep the old file as PATH.bak"));
        }
        command->callback([&run, what = sub.what] { run.what = what; });
    }

    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    try {
        std::vector<std::string> reversed;
        std::transform(args.rbegin(), args.rend(), std::back_inserter(reversed), shielded);
        app.parse(reversed);
        std::transform(words.begin(), words.end(), words.begin(), unprotected);
        readWords(words, run);
        if (!run.factionName.empty() && findFaction(run.factionName) == nullptr) {
            throw UsageError{"--faction: no faction \"" + run.factionName +
                             "\" (Atreides, Harkonnen, Ordos or Subhouses)"};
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
