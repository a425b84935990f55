#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/Write.h"

namespace cli {

namespace {

// The changes were forgotten and something else named in their place ("apply Rules.txt"):
// that is a mistake in the command line, not in a CSV file.
int notChanges(const Invocation& run, Io& io, const std::string& what) {
    printLine(io.err, "krvn-rules: apply: " + what + ", not a CSV file of changes; " +
                          grammarError(run).text);
    printLine(io.err, "Run with --help for more information.");
    return kUsage;
}

}  // namespace

// The last word is the CSV and a word before it the path; with one word run.path is left as it
// was. "-" is refused for the path but accepted for the CSV, which plainSource then takes as
// standard input.
void readApply(const std::vector<std::string>& words, Invocation& run) {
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
}

int runApply(const Invocation& run, Io& io) {
    const Source csv = plainSource(run.other);
    std::error_code error;
    if (!csv.standardInput && std::filesystem::is_directory(csv.file, error)) {
        return notChanges(run, io, "\"" + csv.name + "\" is a folder");
    }
    const std::string csvBytes = readBytes(csv, io);
    const rules::ChangesTable table = rules::readChangesTable(csvBytes);
    if (table.notChanges && rules::loadRulesFromBytes(csvBytes).foundAny()) {
        return notChanges(run, io, "\"" + csv.name + "\" is a rules file");
    }

    int code = kOk;
    auto fail = [&](int failure, std::size_t line, const std::string& message) {
        printLine(io.err, csv.name + ":" + std::to_string(line) + ": " + message);
        code = std::max(code, failure);
    };
    // A file that is not changes at all is an error in the input, not a finding about rows.
    auto unreadable = [&](std::size_t line, const std::string& message) {
        printLine(io.err, "krvn-rules: " + csv.name + ":" + std::to_string(line) + ": " + message);
        code = kInvalidInput;
    };
    for (const rules::ChangesProblem& problem : table.problems) {
        unreadable(problem.line, problem.message);
    }
    if (code != kOk) {
        return code;
    }

    // Values that need the file to tell whether they are refused (a value given two texts, one
    // of them the file's own, is no refusal) are checked against the file read first.
    const rules::GivenChanges given = rules::valuesGiven(table, csv.name);
    const std::vector<rules::GivenValue> none;
    return writeValues(run, io, given.refusals.empty() ? given.changes : none, [&](Target& target) {
        const rules::GivenChanges checked = rules::changesOf(
            table, {target.document, &rules::RulesDocument::inFile, csv.name, target.source.name});
        for (const rules::RefusedValue& refusal : checked.refusals) {
            fail(refusal.why == rules::RefusedValue::Why::BadValue ? kInvalidInput : kNegative,
                 refusal.line, refusal.reason);
        }
        if (code != kOk) {
            printLine(io.err, "krvn-rules: " + target.source.name + ": nothing written");
            return code;
        }
        return write(run, io, target, checked.changes);
    });
}

}  // namespace cli
