// A changes file: CSV whose header row names the columns that name a unit (faction and name,
// unit, or header) and the columns of values (cost, buildtime), a row per unit. A diff's
// columns of its second file (cost_b, ...) are taken when there are no plain ones, since
// applying a diff brings the first file to the second. What krvn-rules apply writes into a
// rules file and what the editor imports and exports.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Csv.h"
#include "rules/Document.h"
#include "rules/Fields.h"

namespace rules {

struct ChangesColumns {
    std::optional<std::size_t> faction, name, header, unit;
    PerField<std::optional<std::size_t>> values;
};

// Something wrong with the file as a whole, at a line counted from 1.
struct ChangesProblem {
    std::size_t line;
    std::string message;
};

// A changes file read and its header row understood; no row is looked at yet.
struct ChangesTable {
    std::vector<CsvRecord> records;  // the header row first
    ChangesColumns columns;
    // Why the file cannot be taken as changes, in the order to tell them: broken quoting, no
    // header row, no column naming units or values, a column name given twice.
    std::vector<ChangesProblem> problems;
    // The file is no CSV at all or lacks the columns: worth asking whether a rules file was
    // given in its place.
    bool notChanges = false;
};
[[nodiscard]] ChangesTable readChangesTable(std::string_view bytes);

// One value a changes file or another rules file gives, checked against the file changed.
struct GivenValue {
    std::size_t line;  // of its row; 0 for a rules file
    int unit;
    Field which;
    std::string bytes;  // Latin-1
};

struct RefusedValue {
    enum class Why {
        NoUnit,      // the row names no unit, an unknown one, or two different ones
        BadValue,    // the value rule refuses it
        NoLine,      // the file has no line a save could write it into
        GivenTwice,  // an earlier row gives the same value another text
    };
    std::size_t line;  // of its row; 0 for a rules file
    Why why;
    std::string reason;  // "Harkonnen/Scout cost: the value holds a line break"
    std::string given;   // the text given, as UTF-8 (as typed, for a refused value)
};

struct GivenChanges {
    std::vector<GivenValue> changes;     // each value once, though rows may give it again
    std::vector<RefusedValue> refusals;  // in the order of the rows
};

// What the table's rows change in target. A value equal to its value in (target.*against)(unit)
// is no change and left out: krvn-rules compares with what the file holds (inFile), the editor
// with what it shows (current). changesName names the changes file in messages ("FILE:ROW"),
// rulesName the rules file.
struct ChangesTarget {
    const RulesDocument& document;
    const TUnit& (RulesDocument::*against)(int) const;
    std::string_view changesName;
    std::string_view rulesName;
};
[[nodiscard]] GivenChanges changesOf(const ChangesTable& table, const ChangesTarget& target);

// What the table's rows give, checked as far as no file bears on it: each row's unit, each
// value against the value rule, and each value given only once. What changesOf gives for a
// file in which every value given has its line and differs from the file's, with the same
// refusals (but those of a value the file already holds, which changesOf leaves out).
[[nodiscard]] GivenChanges valuesGiven(const ChangesTable& table, std::string_view changesName);

// Every value of a unit that other has a section for and whose text there differs from
// here's current one, checked as a changes file's values are: what taking other's values
// changes here.
[[nodiscard]] GivenChanges changesToMatch(const RulesDocument& here, const RulesDocument& other,
                                          std::string_view rulesName);

// A changes file of document's current values given, one row per unit in catalogue order,
// each value in its own column and the cells of values not given left empty (an empty cell is
// no change to whoever reads it, so an empty value cannot be given this way).
[[nodiscard]] std::string changesCsv(const RulesDocument& document,
                                     const std::vector<ValueChange>& values);

}  // namespace rules
