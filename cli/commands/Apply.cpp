/*
 * Applies a CSV of changes to a rules file. The CSV is read and its header judged before the rules
 * file is opened, so input that is plainly no list of changes is refused first. Each row is then
 * resolved to a unit and its cells become Change entries, checked against the loaded document and
 * against one another through Given. Failures are printed as they are met and the loop goes on, so
 * one run reports every bad row; a single failure keeps the whole batch from reaching write.
 */
#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/Csv.h"
#include "cli/Units.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/Write.h"

namespace cli {

namespace {

// Columns of a changes file, by their header names.
struct Columns {
    // Positions in a record's fields, counted from 0; an empty one means that the header row has
    // no such column.
    std::optional<std::size_t> faction, name, header, unit, cost, buildTime;
};

// Names match whatever their case and outer spaces, and the first of two equal names wins:
// "unit,cost,cost" takes cost from position 1. The _b columns are held apart until the whole row
// has been seen, because a plain cost or buildtime further right must still beat them.
Columns columnsOf(const std::vector<std::string>& header) {
    Columns columns;
    std::optional<std::size_t> costB, buildTimeB;
    for (std::size_t n = 0; n < header.size(); ++n) {
        const std::string_view name = withoutOuterSpaces(header[n]);
        auto take = [&](std::optional<std::size_t>& slot, std::string_view wanted) {
            if (rules::sameIgnoringAsciiCase(name, wanted) && !slot) {
                slot = n;
            }
        };
        take(columns.faction, "faction");
        take(columns.name, "name");
        take(columns.header, "header");
        take(columns.unit, "unit");
        take(columns.cost, "cost");
        take(columns.buildTime, "buildtime");
        take(costB, "cost_b");
        take(buildTimeB, "buildtime_b");
    }
    // A diff's second file is what applying the diff brings the first to.
    if (!columns.cost && !columns.buildTime) {
        // Both are replaced together or not at all: a header with cost and buildtime_b sets only
        // costs. For the eleven columns that diff prints, cost becomes position 9 and buildTime
        // position 10.
        columns.cost = costB;
        columns.buildTime = buildTimeB;
    }
    return columns;
}

// A row shorter than the header reads as if its missing cells were empty, so callers need just one
// test for "nothing given".
std::string cellAt(const CsvRecord& record, std::optional<std::size_t> column) {
    return column && *column < record.fields.size() ? record.fields[*column] : std::string();
}

const std::string& valueIn(const rules::TUnit& unit, rules::Field which) {
    return which == rules::Field::Cost ? unit.Cost : unit.BuildTime;
}

// The changes were forgotten and something else named in their place ("apply Rules.txt"):
// that is a mistake in the command line, not in a CSV file.
int notChanges(const Invocation& run, Io& io, const std::string& what) {
    io.err << "krvn-rules: apply: " << what << ", not a CSV file of changes; "
           << grammarError(run).text << "\nRun with --help for more information.\n";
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
    // The error_code overload answers false instead of throwing when the path can't be examined,
    // which leaves the failure for readBytes to report.
    if (!csv.standardInput && std::filesystem::is_directory(csv.file, error)) {
        return notChanges(run, io, "\"" + csv.name + "\" is a folder");
    }
    const std::string csvBytes = readBytes(csv, io);
    std::vector<CsvRecord> records;
    std::optional<CsvError> broken;
    try {
        records = readCsv(csvBytes);
    } catch (const CsvError& e) {
        // Kept rather than reported at once, since the bytes may turn out to be a rules file,
        // which deserves the other message. The records stay empty in this case, so the columns
        // below do too.
        broken = e;
    }
    const Columns columns = records.empty() ? Columns{} : columnsOf(records[0].fields);
    const bool named = (columns.faction && columns.name) || columns.unit || columns.header;
    const bool valued = columns.cost || columns.buildTime;
    // The bytes are parsed as rules only when they are unusable as changes; a CSV with good
    // columns never pays for this.
    if ((broken || !named || !valued) && holdsAnyUnit(rules::loadRulesFromBytes(csvBytes))) {
        return notChanges(run, io, "\"" + csv.name + "\" is a rules file");
    }

    int code = kOk;
    // The exit code is the numerically highest failure met, so a later, lower one can't hide it.
    auto fail = [&](int failure, std::size_t line, const std::string& message) {
        io.err << csv.name << ":" << line << ": " << message << '\n';
        code = std::max(code, failure);
    };
    if (broken) {
        fail(kNegative, broken->line, broken->what());
        return code;
    }
    if (records.empty()) {
        fail(kNegative, 1, "no header row");
        return code;
    }
    if (!named) {
        fail(kNegative, records[0].line, "no columns faction and name, unit, or header");
    }
    if (!valued) {
        fail(kNegative, records[0].line, "no column cost or buildtime");
    }
    if (code != kOk) {
        return code;
    }

    Target target = readTarget(run.path, io);
    std::vector<Change> changes;
    Given given;
    // Record 0 is the header row.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::string where = csv.name + ":" + std::to_string(record.line);
        if (std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& field) { return field.empty(); })) {
            continue;  // spreadsheets end sheets with rows of empty cells
        }
        const std::string faction = cellAt(record, columns.faction);
        const std::string name = cellAt(record, columns.name);
        const std::string header = cellAt(record, columns.header);
        // The first complete way of naming wins: faction with name, then unit, then header. A row
        // with a faction but an empty name falls through to its unit cell.
        std::string named = !faction.empty() && !name.empty()       ? faction + "/" + name
                            : !cellAt(record, columns.unit).empty() ? cellAt(record, columns.unit)
                                                                    : header;
        const std::optional<int> unit = findUnit(named);
        if (!unit) {
            fail(kNegative, record.line, named.empty() ? "no unit named" : noSuchUnit(named));
            continue;
        }
        // A header beside another name is a cross-check: both must lead to the same unit. A header
        // that names no unit fails as well, because an empty optional differs from a filled one.
        if (!header.empty() && named != header && findUnit(header) != unit) {
            fail(kNegative, record.line,
                 "header \"" + header + "\" is not the header of " + rules::qualifiedName(*unit));
            continue;
        }
        // The two values are judged separately, so a refused cost doesn't keep the same row's
        // build time from being checked.
        for (const auto& [which, column] :
             {std::pair{rules::Field::Cost, columns.cost},
              std::pair{rules::Field::BuildTime, columns.buildTime}}) {
            const std::string cell = cellAt(record, column);
            // An empty cell leaves the value alone; it doesn't clear it.
            if (cell.empty()) {
                continue;
            }
            rules::Value value = rules::valueFromUtf8(cell);
            // The value the file has is no change, whatever it holds.
            if (value.problem == rules::ValueProblem::None &&
                value.bytes == valueIn(target.document.inFile(*unit), which)) {
                continue;
            }
            if (value.problem != rules::ValueProblem::None) {
                fail(kInvalidValue, record.line,
                     rules::describeRefusal(*unit, which, value.problem));
                continue;
            }
            Change change{*unit, which, std::move(value.bytes)};
            if (const auto problem =
                    target.document.whyNotWritable(*unit, which, target.source.name)) {
                fail(kNegative, record.line, *problem);
            } else if (const auto conflict = given.conflict(change, where)) {
                fail(kNegative, record.line, *conflict);
            } else {
                changes.push_back(std::move(change));
            }
        }
    }
    if (code != kOk) {
        io.err << "krvn-rules: " << target.source.name << ": nothing written\n";
        return code;
    }
    return write(run, io, target, changes);
}

}  // namespace cli
