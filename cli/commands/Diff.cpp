#include <string>
#include <utility>
#include <vector>

#include "cli/FieldWords.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/UnitRows.h"

namespace cli {

void readDiff(const std::vector<std::string>& words, Invocation& run) {
    if (words.size() != 2) {
        throw UsageError{"diff takes two rules files A B"};
    }
    // Standard input can be consumed only once, so it can't serve both sides.
    if (words[0] == "-" && words[1] == "-") {
        throw UsageError{"diff: only one of A and B can be standard input"};
    }
    run.path = words[0];
    run.other = words[1];
}

int runDiff(const Invocation& run, Io& io) {
    // Both names are looked up before either file is read, so that a wrong name is told
    // before a long read.
    const Source sourceA = resolve(run.path, run, io);
    const Source sourceB = resolve(run.other, run, io);
    const rules::RulesDocument a = load(sourceA, io);
    const rules::RulesDocument b = load(sourceB, io);
    // Each file's columns: whether it has the section, then its values.
    std::vector<std::string> columns;
    for (const std::string suffix : {"_a", "_b"}) {
        columns.push_back("found" + suffix);
        for (std::string& name : fieldColumns(suffix)) {
            columns.push_back(std::move(name));
        }
    }
    Rows rows{unitColumnsAnd(columns), {}};
    for (const int i : rules::differingUnits(a, b)) {
        std::vector<Cell> row = unitCells(i);
        for (const rules::RulesDocument* document : {&a, &b}) {
            row.emplace_back(document->found(i));
            appendLoadedValues(row, *document, i);
        }
        rows.cells.push_back(std::move(row));
    }
    print(io.out, formatFor(run, io), rows);
    return rows.cells.empty() ? kOk : kNegative;
}

}  // namespace cli
