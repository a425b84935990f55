#include "rules/ChangesFile.h"

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

#include "rules/Differences.h"
#include "rules/GivenValues.h"
#include "rules/UnitNames.h"
#include "rules/Values.h"

namespace rules {

namespace {

// "column 3", or "columns 1 and 2", counted from 1 as a spreadsheet counts them.
std::string columnNumbers(std::size_t first, std::optional<std::size_t> second = std::nullopt) {
    return second ? "columns " + std::to_string(first + 1) + " and " + std::to_string(*second + 1)
                  : "column " + std::to_string(first + 1);
}

bool anyValue(const ChangesColumns& columns) {
    return std::any_of(columns.values.begin(), columns.values.end(),
                       [](const std::optional<std::size_t>& column) { return column.has_value(); });
}

// The columns by their header names, and "columns 2 and 3 are both "unit"" for each name given
// twice: which of them the user meant is anybody's guess.
ChangesColumns columnsOf(const std::vector<std::string>& header,
                         std::vector<std::string>& repeated) {
    ChangesColumns columns;
    PerField<std::optional<std::size_t>> valuesB;
    for (std::size_t n = 0; n < header.size(); ++n) {
        const std::string_view name = withoutOuterSpaces(header[n]);
        auto take = [&](std::optional<std::size_t>& slot, std::string_view wanted) {
            if (!sameIgnoringAsciiCase(name, wanted)) {
                return;
            }
            if (slot) {
                repeated.push_back(columnNumbers(*slot, n) + " are both \"" + std::string(wanted) +
                                   "\"");
            } else {
                slot = n;
            }
        };
        take(columns.faction, "faction");
        take(columns.name, "name");
        take(columns.header, "header");
        take(columns.unit, "unit");
        for (const FieldInfo& field : kFields) {
            take(columns.values[fieldIndex(field.id)], field.name);
            take(valuesB[fieldIndex(field.id)], std::string(field.name) + "_b");
        }
    }
    if (!anyValue(columns)) {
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
std::vector<Naming> namingsOf(const CsvRecord& record, const ChangesColumns& columns) {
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
std::variant<int, std::string> unitOf(const CsvRecord& record, const ChangesColumns& columns) {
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
                   qualifiedName(*unit) + ", but " + namings[n].where + " names " +
                   (other ? qualifiedName(*other) : std::string("no unit"));
        }
    }
    return *unit;
}

std::string fieldNames() {
    std::vector<std::string> names;
    for (const FieldInfo& field : kFields) {
        names.emplace_back(field.name);
    }
    return listed(names, " or ");
}

// Checks each value given in turn against the value rule, the file and the values given
// before it, collecting the changes and the refusals.
class Checker {
  public:
    // Without a document, no value is checked against a file.
    Checker(const RulesDocument* document, std::string_view rulesName)
        : document_(document), rulesName_(rulesName) {}

    // utf8 as given, and value as the value rule takes it; where names its row for a later
    // row that gives it another text.
    void check(std::size_t line, int unit, Field which, const std::string& utf8, Value value,
               const std::string& where) {
        if (value.problem != ValueProblem::None) {
            refuse(line, RefusedValue::Why::BadValue, describeRefusal(unit, which, value.problem),
                   utf8);
        } else if (const auto problem = document_ != nullptr
                                            ? document_->whyNotWritable(unit, which, rulesName_)
                                            : std::nullopt) {
            refuse(line, RefusedValue::Why::NoLine, *problem, utf8);
        } else if (const auto earlier = given_.give(unit, which, value.bytes, where)) {
            // The same text again is no second change.
            if (earlier->differs) {
                refuse(line, RefusedValue::Why::GivenTwice,
                       givenAnotherValue(unit, which, *earlier), utf8);
            }
        } else {
            found_.changes.push_back({line, unit, which, std::move(value.bytes)});
        }
    }
    void refuse(std::size_t line, RefusedValue::Why why, std::string reason, std::string given) {
        found_.refusals.push_back({line, why, std::move(reason), std::move(given)});
    }
    GivenChanges take() { return std::move(found_); }

  private:
    const RulesDocument* document_;
    std::string_view rulesName_;
    GivenValues given_;
    GivenChanges found_;
};

}  // namespace

ChangesTable readChangesTable(std::string_view bytes) {
    ChangesTable table;
    try {
        table.records = readCsv(bytes);
    } catch (const CsvError& e) {
        table.problems.push_back({e.line, e.what()});
        table.notChanges = true;
        return table;
    }
    if (table.records.empty()) {
        table.problems.push_back({1, "no header row"});
        table.notChanges = true;
        return table;
    }
    std::vector<std::string> repeated;
    table.columns = columnsOf(table.records[0].fields, repeated);
    const ChangesColumns& columns = table.columns;
    const std::size_t line = table.records[0].line;
    if (!((columns.faction && columns.name) || columns.unit || columns.header)) {
        table.problems.push_back({line, "no columns faction and name, unit, or header"});
        table.notChanges = true;
    }
    if (!anyValue(columns)) {
        table.problems.push_back({line, "no column " + fieldNames()});
        table.notChanges = true;
    }
    for (std::string& problem : repeated) {
        table.problems.push_back({line, std::move(problem)});
    }
    return table;
}

namespace {

// The rows' changes, leaving out each value that fileValue (when it gives one) says is there
// already.
template <class FileValue>
GivenChanges checkRows(const ChangesTable& table, std::string_view changesName, Checker checker,
                       FileValue fileValue) {
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        if (std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& field) { return field.empty(); })) {
            continue;  // spreadsheets end sheets with rows of empty cells
        }
        const std::variant<int, std::string> named = unitOf(record, table.columns);
        if (const auto* why = std::get_if<std::string>(&named)) {
            checker.refuse(record.line, RefusedValue::Why::NoUnit, *why, {});
            continue;
        }
        const int unit = std::get<int>(named);
        const std::string where = std::string(changesName) + ":" + std::to_string(record.line);
        for (const FieldInfo& field : kFields) {
            const std::string cell = cellAt(record, table.columns.values[fieldIndex(field.id)]);
            // The value there already is no change, whatever it holds.
            Value value = valueFromUtf8(cell);
            const std::string* there = fileValue(unit, field.id);
            if (cell.empty() || (there != nullptr && value.problem == ValueProblem::None &&
                                 value.bytes == *there)) {
                continue;
            }
            checker.check(record.line, unit, field.id, cell, std::move(value), where);
        }
    }
    return checker.take();
}

}  // namespace

GivenChanges changesOf(const ChangesTable& table, const ChangesTarget& target) {
    return checkRows(table, target.changesName, Checker(&target.document, target.rulesName),
                     [&](int unit, Field which) {
                         return &valueOf((target.document.*target.against)(unit), which);
                     });
}

GivenChanges valuesGiven(const ChangesTable& table, std::string_view changesName) {
    return checkRows(table, changesName, Checker(nullptr, {}),
                     [](int, Field) -> const std::string* { return nullptr; });
}

GivenChanges changesToMatch(const RulesDocument& here, const RulesDocument& other,
                            std::string_view rulesName) {
    Checker checker(&here, rulesName);
    for (const ValueChange& value : differingValues(here, other)) {
        if (other.found(value.unit)) {
            const std::string utf8 = latin1ToUtf8(valueOf(other.current(value.unit), value.which));
            checker.check(0, value.unit, value.which, utf8, valueFromUtf8(utf8), {});
        }
    }
    return checker.take();
}

std::string changesCsv(const RulesDocument& document, const std::vector<ValueChange>& values) {
    std::vector<std::string> header{"faction", "name"};
    for (const FieldInfo& field : kFields) {
        header.emplace_back(field.name);
    }
    std::string out;
    appendCsvRecord(out, header);
    for (std::size_t n = 0; n < values.size();) {
        const int unit = values[n].unit;
        std::vector<std::string> row{std::string(factionOf(unit).name),
                                     latin1ToUtf8(caption(unit))};
        row.resize(header.size());
        for (; n < values.size() && values[n].unit == unit; ++n) {
            row[2 + fieldIndex(values[n].which)] =
                latin1ToUtf8(valueOf(document.current(unit), values[n].which));
        }
        appendCsvRecord(out, row);
    }
    return out;
}

}  // namespace rules
