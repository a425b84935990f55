#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>

#include "cli/Commands.h"
#include "cli/Units.h"
#include "krvn/Version.h"

namespace cli {

namespace {

constexpr char kExitCodes[] =
    "Exit codes: 0 success, 1 a negative answer (not found, differences, problems), 2 usage "
    "error,\n3 a file missing, unreadable or not a rules file, 4 invalid input (a value that "
    "cannot be\nwritten, a CSV file that cannot be read as changes), 5 a write that failed "
    "(nothing\nchanged); where several apply, the highest.\nPATH is a rules file or a folder "
    "holding one; it defaults "
    "to the current folder, and -\nreads standard input where nothing is written. Values are "
    "taken as UTF-8 and written as\nLatin-1; what is printed is UTF-8.\n";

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

const Command* commandNamed(std::string_view name) {
    for (const Command& command : commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::string commandNames() {
    std::string names;
    for (const Command& command : commands()) {
        names += (names.empty() ? "" : &command == &commands().back() ? " and " : ", ");
        names += command.name;
    }
    return names;
}

// What the completions ask for the value names. The help leaves it out: a person finds the names
// in the grammar of get and set.
constexpr char kFieldsFlag[] = "--fields";
constexpr char kBackupFlag[] = "--backup";

bool takesUnit(const Command& command) {
    return command.grammar.find("UNIT") != std::string_view::npos;
}

// Help in the table's words: a command's own help has one usage line, its grammar, and the
// list of commands shows each grammar under its sentence, with how a UNIT is named where the
// command takes one. CLI11 would show the catch-all word list as "[args...]", and again as a
// positional argument.
class Help : public CLI::Formatter {
  public:
    std::string make_positionals(const CLI::App* app) const override {
        return commandNamed(app->get_name()) != nullptr ? std::string()
                                                        : CLI::Formatter::make_positionals(app);
    }

    std::string make_usage(const CLI::App* app, std::string name) const override {
        const Command* command = commandNamed(app->get_name());
        if (app->get_parent() == nullptr || command == nullptr) {
            return CLI::Formatter::make_usage(app, name);
        }
        return get_label("Usage") + ": " + name + " [" + get_label("OPTIONS") + "] " +
               std::string(command->grammar) + "\n";
    }

    // Hidden here rather than by CLI11's empty group, for which CLI11 still leaves a blank line
    // in the help.
    std::string make_option(const CLI::Option* option, bool positional) const override {
        return option->get_name() == kFieldsFlag ? std::string()
                                                 : CLI::Formatter::make_option(option, positional);
    }

    // CLI11 writes a flag's default value into its name ("--backup{.bak}"); an optional value
    // reads as it is typed.
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        return option->get_name() == kBackupFlag
                   ? std::string(kBackupFlag) + "[=SUFFIX]"
                   : CLI::Formatter::make_option_name(option, positional);
    }

    std::string make_subcommand(const CLI::App* sub) const override {
        const Command* command = commandNamed(sub->get_name());
        if (command == nullptr) {
            return CLI::Formatter::make_subcommand(sub);
        }
        std::string text = std::string(command->help) + "\n  krvn-rules " +
                           std::string(command->name) + " " + std::string(command->grammar);
        if (takesUnit(*command)) {
            text += "\n  UNIT: " + unitNamingHelp();
        }
        std::ostringstream out;
        CLI::detail::format_help(out, sub->get_name(), text, column_width_);
        return out.str();
    }
};

// A usage error's message and the hint under it. The message quotes words as typed, which
// reach the terminal escaped.
std::string usageMessage(std::string_view text) {
    return "krvn-rules: " + printable(text) + "\nRun with --help for more information.\n";
}

// CLI11's own messages, in the shape of the program's others.
std::string parserMessage(const CLI::App*, const CLI::Error& e) {
    std::string text = e.what();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = char(text[0] - 'A' + 'a');
    }
    return usageMessage(text);
}

// "; did you mean 'list'?" for the name closest to typed, two edits at most, or nothing when
// none is that close: a typo swaps, drops or doubles a letter or two.
std::string didYouMean(std::string_view typed, const std::vector<std::string>& names) {
    constexpr std::size_t kLimit = 2;
    const std::string* best = nullptr;
    std::size_t bestDistance = kLimit + 1;
    for (const std::string& name : names) {
        const std::size_t distance = rules::editDistance(typed, name, kLimit);
        if (distance < bestDistance) {
            best = &name;
            bestDistance = distance;
        }
    }
    return best == nullptr ? std::string() : "; did you mean '" + *best + "'?";
}

// "help" and "help COMMAND" stand for --help and COMMAND --help.
std::vector<std::string> withoutHelpWord(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "help") {
        return args;
    }
    if (args.size() > 2) {
        throw UsageError{"help takes at most one COMMAND"};
    }
    return args.size() == 1 ? std::vector<std::string>{"--help"}
                            : std::vector<std::string>{args[1], "--help"};
}

// What CLI11 would report as a missing subcommand or a stray word: the first word names the
// command.
void checkCommandWord(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError{"no command given; the commands are " + commandNames()};
    }
    const std::string& first = args[0];
    if (first == "-h" || first == "--help" || first == "--version") {
        return;
    }
    if (first.starts_with('-')) {
        const std::string hint = didYouMean(first, {"--help", "--version", "--quiet"});
        throw UsageError{"unknown option '" + first + "'" +
                         (hint.empty() ? ": a command" : hint + " A command") + " comes first (" +
                         commandNames() + "), then its options"};
    }
    if (commandNamed(first) == nullptr) {
        std::vector<std::string> names;
        for (const Command& command : commands()) {
            names.emplace_back(command.name);
        }
        const std::string hint = didYouMean(first, names);
        throw UsageError{"unknown command '" + first + "'" +
                         (hint.empty() ? "; the" : hint + " The") + " commands are " +
                         commandNames()};
    }
}

// CLI11 reports an option the command lacks as a stray argument. When one of the command's
// options is a typo away, that is the message; otherwise CLI11's own stands.
std::optional<std::string> unknownOptionMessage(const CLI::App& command,
                                                const std::vector<std::string>& args) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
        const std::string word = args[i].substr(0, args[i].find('='));
        if (!word.starts_with("--") || word.size() == 2 ||
            std::find(names.begin(), names.end(), word) != names.end()) {
            continue;
        }
        const std::string hint = didYouMean(word, names);
        if (!hint.empty()) {
            return std::string(command.get_name()) + " has no option '" + word + "'" + hint;
        }
    }
    return std::nullopt;
}

// "--backup .orig" leaves the suffix as a word of its own, to be taken for a PATH or a UNIT:
// the flag's optional value has to be joined to it.
void checkBackupSuffix(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& next = args[i + 1];
        if (args[i] == "--backup" && next.size() > 1 && next.starts_with('.') && next != ".." &&
            next.find_first_of("/\\") == std::string::npos) {
            throw UsageError{"--backup takes its suffix after an equals sign: --backup=" + next};
        }
    }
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
    for (const rules::FieldInfo& field : rules::kFields) {
        if (rules::sameIgnoringAsciiCase(word, field.name)) {
            return field.id;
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

Parsed parseArguments(std::vector<std::string> args) {
    CLI::App app("Reads, compares and changes the unit values of a rules file.", "krvn-rules");
    app.footer(kExitCodes);
    // Subcommands take these from the app as they are added.
    auto help = std::make_shared<Help>();
    help->label("SUBCOMMAND", "COMMAND");
    app.formatter(help);
    app.failure_message(parserMessage);
    app.set_version_flag("--version", std::string("krvn-rules ") + krvn::kVersion);
    app.require_subcommand(1);
    // Taken off the command line before the parser sees it, and listed here for the help.
    bool quietBefore = false;
    app.add_flag("-q,--quiet", quietBefore,
                 "No notes on standard error, only errors; before the command or after it");
    // On Windows the parser would take "/games/Rules.txt" for an option; the options are the
    // ones the help lists, and a word that starts with a slash is a path everywhere.
    app.allow_windows_style_options(false);

    Invocation run;
    std::vector<std::string> words;
    std::string format;
    bool quiet = false;
    std::string backup;
    std::vector<CLI::Option*> backupOptions;
    const auto formats = CLI::IsMember({"table", "csv", "tsv", "json"}, CLI::ignore_case);

    for (const Command& entry : commands()) {
        const std::string name(entry.name);
        CLI::App* command = app.add_subcommand(name, std::string(entry.help));
        command->group("Commands");
        if (takesUnit(entry)) {
            command->footer("UNIT: " + unitNamingHelp() + "\n" + kExitCodes);
        }
        command->add_option("args", words);
        command->add_flag("-q,--quiet", quiet, "No notes on standard error, only errors");
        if (entry.takes.format) {
            // The help names the value as a person reads it; CLI11 would show its type and the
            // check's list of words, which the description already gives.
            command
                ->add_option("--format", format,
                             "table, csv, tsv or json (default: table "
                             "on a terminal, else csv)")
                ->check(formats)
                ->option_text("FORMAT");
        }
        if (entry.takes.catalogue) {
            command->add_flag("--catalogue", run.catalogue,
                              "The catalogue itself, read from no file: every unit's names");
        }
        if (entry.takes.fields) {
            command->add_flag(kFieldsFlag, run.fields, "The value names, read from no file");
        }
        if (entry.takes.faction) {
            command
                ->add_option("--faction", run.factionName,
                             "Only this faction: " + factionNames(", "))
                ->option_text("NAME");
        }
        if (entry.takes.write) {
            command->add_flag("-n,--dry-run", run.dryRun,
                              "Print a unified diff of the change, write nothing");
            // Given twice, one suffix would be dropped without a word, so the parser refuses it
            // as it refuses a second --format.
            backupOptions.push_back(
                command
                    ->add_flag(std::string(kBackupFlag) + "{.bak}", backup,
                               "Keep the old file as PATH.bak, or as PATH with SUFFIX added")
                    ->multi_option_policy(CLI::MultiOptionPolicy::Throw));
        }
        command->callback([&run, &entry] { run.command = &entry; });
    }

    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    try {
        // Quiet is asked for before the command as often as after it.
        while (!args.empty() && (args[0] == "-q" || args[0] == "--quiet")) {
            quiet = true;
            args.erase(args.begin());
        }
        args = withoutHelpWord(args);
        checkCommandWord(args);
        checkBackupSuffix(args);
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
    } catch (const CLI::ExtrasError& e) {
        const CLI::App* command =
            commandNamed(args.at(0)) == nullptr ? nullptr : app.get_subcommand(args[0]);
        const std::optional<std::string> message =
            command == nullptr ? std::nullopt : unknownOptionMessage(*command, args);
        parsed.code = kUsage;
        parsed.err = message ? usageMessage(*message) : parserMessage(&app, e);
        return parsed;
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        parsed.code = e.get_exit_code() == 0 ? kOk : kUsage;
        (void)code;
        parsed.out = out.str();
        parsed.err = err.str();
        return parsed;
    } catch (const UsageError& e) {
        parsed.code = kUsage;
        parsed.err = usageMessage(e.text);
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
