#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/Csv.h"
#include "cli/FieldWords.h"
#include "cli/Output.h"
#include "cli/Units.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/Write.h"

namespace cli {

namespace {

// Columns of a changes file, by their header names.
struct Columns {
    std::optional<std::size_t> faction, name, header, unit;
    rules::PerField<std::optional<std::size_t>> values;
    // "columns 2 and 3 are both "unit"" for each name given twice: which of them the user meant
    // is anybody's guess.
    std::vector<std::string> repeated;

    bool anyValue() const {
        return std::any_of(
            values.begin(), values.end(),
            [](const std::optional<std::size_t>& column) { return column.has_value(); });
    }
};

// "column 3", or "columns 1 and 2", counted from 1 as a spreadsheet counts them.
std::string columnNumbers(std::size_t first, std::optional<std::size_t> second = std::nullopt) {
    return second ? "columns " + std::to_string(first + 1) + " and " + std::to_string(*second + 1)
                  : "column " + std::to_string(first + 1);
}

Columns columnsOf(const std::vector<std::string>& header) {
    Columns columns;
    const std::vector<std::string> names = fieldColumns();
    const std::vector<std::string> namesB = fieldColumns("_b");
    rules::PerField<std::optional<std::size_t>> valuesB;
    for (std::size_t n = 0; n < header.size(); ++n) {
        const std::string_view name = withoutOuterSpaces(header[n]);
        auto take = [&](std::optional<std::size_t>& slot, std::string_view wanted) {
            if (!rules::sameIgnoringAsciiCase(name, wanted)) {
                return;
            }
            if (slot) {
                columns.repeated.push_back(columnNumbers(*slot, n) + " are both \"" +
                                           std::string(wanted) + "\"");
            } else {
                slot = n;
            }
        };
        take(columns.faction, "faction");
        take(columns.name, "name");
        take(columns.header, "header");
        take(columns.unit, "unit");
        for (std::size_t f = 0; f < rules::kFieldCount; ++f) {
            take(columns.values[f], names[f]);
            take(valuesB[f], namesB[f]);
        }
    }
    // A diff's second file is what applying the diff brings the first to.
    if (!columns.anyValue()) {
        columns.values = valuesB;
    }
    return columns;
}

std::string cellAt(const CsvRecord& record, std::optional<std::size_t> column) {
    return column && *column < record.fields.size() ? record.fields[*column] : std::string();
}

// One way a row names its unit: faction and name, unit or header, and the columns it is in.
struct Naming {
    std::string text;   // as findUnit takes it
    std::string where;  // "unit "HScout" (column 3)"
    bool plural = false;
};

// The row's namings that are not blank, faction and name first.
std::vector<Naming> namingsOf(const CsvRecord& record, const Columns& columns) {
    std::vector<Naming> namings;
    const std::string faction = cellAt(record, columns.faction);
    const std::string name = cellAt(record, columns.name);
    if (!faction.empty() && !name.empty()) {
        namings.push_back(
            {faction + "/" + name,
             "faction and name (" + columnNumbers(*columns.faction, *columns.name) + ")", true});
    }
    for (const auto& [label, column] :
         {std::pair{"unit", columns.unit}, std::pair{"header", columns.header}}) {
        const std::string text = cellAt(record, column);
        if (!text.empty()) {
            namings.push_back(
                {text, std::string(label) + " \"" + text + "\" (" + columnNumbers(*column) + ")"});
        }
    }
    return namings;
}

// The unit the row names, or why it names none, or more than one: every naming it has must
// name the same unit, or which one to change would be a guess.
std::variant<int, std::string> unitOf(const CsvRecord& record, const Columns& columns) {
    const std::vector<Naming> namings = namingsOf(record, columns);
    if (namings.empty()) {
        return std::string("no unit named");
    }
    const std::optional<int> unit = findUnit(namings[0].text);
    if (!unit) {
        return noSuchUnit(namings[0].text);
    }
    for (std::size_t n = 1; n < namings.size(); ++n) {
        const std::optional<int> other = findUnit(namings[n].text);
        if (other != unit) {
            return namings[0].where + (namings[0].plural ? " name " : " names ") +
                   rules::qualifiedName(*unit) + ", but " + namings[n].where + " names " +
                   (other ? rules::qualifiedName(*other) : std::string("no unit"));
        }
    }
    return *unit;
}

// The changes were forgotten and something else named in their place ("apply Rules.txt"):
// that is a mistake in the command line, not in a CSV file.
int notChanges(const Invocation& run, Io& io, const std::string& what) {
    printLine(io.err, "krvn-rules: apply: " + what + ", not a CSV file of changes; " +
                          grammarError(run).text);
    printLine(io.err, "Run with --help for more information.");
    return kUsage;
}

}  // namespace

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
    std::vector<CsvRecord> records;
    std::optional<CsvError> broken;
    try {
        records = readCsv(csvBytes);
    } catch (const CsvError& e) {
        broken = e;
    }
    const Columns columns = records.empty() ? Columns{} : columnsOf(records[0].fields);
    const bool named = (columns.faction && columns.name) || columns.unit || columns.header;
    const bool valued = columns.anyValue();
    if ((broken || !named || !valued) && holdsAnyUnit(rules::loadRulesFromBytes(csvBytes))) {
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
    if (broken) {
        unreadable(broken->line, broken->what());
        return code;
    }
    if (records.empty()) {
        unreadable(1, "no header row");
        return code;
    }
    if (!named) {
        unreadable(records[0].line, "no columns faction and name, unit, or header");
    }
    if (!valued) {
        unreadable(records[0].line,
                   "no column " + fieldWords(&rules::FieldInfo::name, ", ", " or "));
    }
    for (const std::string& repeated : columns.repeated) {
        unreadable(records[0].line, repeated);
    }
    if (code != kOk) {
        return code;
    }

    Target target = readTarget(run, io);
    std::vector<Change> changes;
    Given given;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::string where = csv.name + ":" + std::to_string(record.line);
        if (std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& field) { return field.empty(); })) {
            continue;  // spreadsheets end sheets with rows of empty cells
        }
        const std::variant<int, std::string> named = unitOf(record, columns);
        if (const auto* why = std::get_if<std::string>(&named)) {
            fail(kNegative, record.line, *why);
            continue;
        }
        const int unit = std::get<int>(named);
        for (const rules::FieldInfo& field : rules::kFields) {
            const rules::Field which = field.id;
            const std::string cell = cellAt(record, columns.values[rules::fieldIndex(which)]);
            if (cell.empty()) {
                continue;
            }
            rules::Value value = rules::valueFromUtf8(cell);
            // The value the file has is no change, whatever it holds.
            if (value.problem == rules::ValueProblem::None &&
                value.bytes == rules::valueOf(target.document.inFile(unit), which)) {
                continue;
            }
            if (value.problem != rules::ValueProblem::None) {
                fail(kInvalidInput, record.line,
                     rules::describeRefusal(unit, which, value.problem));
                continue;
            }
            Change change{unit, which, std::move(value.bytes)};
            if (const auto problem =
                    target.document.whyNotWritable(unit, which, target.source.name)) {
                fail(kNegative, record.line, *problem);
            } else if (const auto conflict = given.conflict(change, where)) {
                fail(kNegative, record.line, *conflict);
            } else {
                changes.push_back(std::move(change));
            }
        }
    }
    if (code != kOk) {
        printLine(io.err, "krvn-rules: " + target.source.name + ": nothing written");
        return code;
    }
    return write(run, io, target, changes);
}

}  // namespace cli
