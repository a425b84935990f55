#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/UnitRows.h"

namespace cli {

int runList(const Invocation& run, Io& io) {
    const rules::RulesDocument document = load(resolve(run.path), io);
    const rules::Faction* only =
        run.factionName.empty() ? nullptr : rules::findFaction(run.factionName);
    Rows rows{{"faction", "name", "header", "cost", "buildtime", "found"}, {}};
    for (int i = 0; i < document.unitCount(); ++i) {
        if (only != nullptr && !only->contains(i)) {
            continue;
        }
        std::vector<Cell> row = unitCells(i);
        appendLoadedValues(row, document, i);
        row.emplace_back(document.found(i));
        rows.cells.push_back(std::move(row));
    }
    print(io.out, formatFor(run, io), rows);
    return kOk;
}

}  // namespace cli
