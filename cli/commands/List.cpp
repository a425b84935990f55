#include <string>

#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/UnitRows.h"

namespace cli {

namespace {

// A rules file whose line ends were made LF (by a version-control tool, say) reads as one line
// and so holds no unit. Read again with CR LF line ends, it shows its units; another file does
// not.
bool holdsUnitsBehindLineFeeds(const std::string& bytes) {
    std::string crLf;
    for (const char c : bytes) {
        if (c == '\n') {
            crLf += '\r';
        }
        crLf += c;
    }
    return holdsAnyUnit(rules::loadRulesFromBytes(crLf));
}

}  // namespace

void readList(const std::vector<std::string>& words, Invocation& run) {
    readOptionalPath(words, run);
    if (run.catalogue && !words.empty()) {
        throw UsageError{"list --catalogue reads no file, so it takes no PATH"};
    }
}

int runList(const Invocation& run, Io& io) {
    const rules::Faction* only =
        run.factionName.empty() ? nullptr : rules::findFaction(run.factionName);
    auto listed = [only](int unit) { return only == nullptr || only->contains(unit); };
    if (run.catalogue) {
        Rows rows{unitColumnsAnd({}), {}};
        for (int i = 0; i < static_cast<int>(rules::UnitCatalogue.size()); ++i) {
            if (listed(i)) {
                rows.cells.push_back(unitCells(i));
            }
        }
        print(io.out, formatFor(run, io), rows);
        return kOk;
    }
    const Source source = resolve(run.path);
    // Standard input is kept, to be read again should it hold no unit.
    const std::string input = source.standardInput ? readBytes(source, io) : std::string();
    const rules::RulesDocument document =
        source.standardInput ? rules::loadRulesFromBytes(input) : load(source, io);
    // Rows of "found no" for every unit would pass for an answer about a rules file.
    if (!holdsAnyUnit(document)) {
        const std::string lineEnds = document.lineEndHint();
        if (!lineEnds.empty() &&
            holdsUnitsBehindLineFeeds(source.standardInput ? input : readBytes(source, io))) {
            throw FileFailure{source.name,
                              "no catalogued unit found" + lineEnds +
                                  ": convert them to CR LF, for example with unix2dos"};
        }
        throw FileFailure{source.name, "no catalogued unit found; is it a rules file?"};
    }
    Rows rows{unitColumnsAnd({"cost", "buildtime", "found"}), {}};
    for (int i = 0; i < document.unitCount(); ++i) {
        if (!listed(i)) {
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
