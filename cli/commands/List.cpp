/*
 * Prints units as rows, either from the catalogue alone or with the values a rules file holds for
 * them, or else prints just the field names. The reader turns down option mixes in which a PATH
 * would go unused, so the run can take the field and catalogue cases first and return from each
 * before a file is resolved. Both unit listings walk catalogue indexes in order and share one
 * faction filter.
 */
#include <string>
#include <vector>

#include "cli/FieldWords.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/UnitRows.h"

namespace cli {

void readList(const std::vector<std::string>& words, Invocation& run) {
    readOptionalPath(words, run);
    if (run.catalogue && !words.empty()) {
        throw UsageError{"list --catalogue reads no file, so it takes no PATH"};
    }
    if (run.fields && (!words.empty() || run.catalogue || !run.factionName.empty())) {
        throw UsageError{
            "list --fields reads no file and lists no unit, so it takes no PATH, "
            "--catalogue or --faction"};
    }
}

int runList(const Invocation& run, Io& io) {
    // Without --faction this stays null, and listed then accepts every index.
    const rules::Faction* only =
        run.factionName.empty() ? nullptr : rules::findFaction(run.factionName);
    auto listed = [only](int unit) { return only == nullptr || only->contains(unit); };
    if (run.fields) {
        Rows rows{{"name"}, {}};
        for (const rules::FieldInfo& field : rules::kFields) {
            rows.cells.push_back({std::string(field.name)});
        }
        print(io.out, formatFor(run, io), rows);
        return kOk;
    }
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
    const Source source = resolve(run.path, run, io);
    const rules::RulesDocument document = load(source, io);
    // Rows of "found no" for every unit would pass for an answer about a rules file.
    if (!document.foundAny()) {
        // A rules file whose line ends a version-control tool made LF reads as one line.
        const std::string lineEnds = document.lineEndHint();
#ifdef _WIN32
        const char* const convert = "a text editor's line-end setting";  // no unix2dos there
#else
        const char* const convert = "unix2dos";
#endif
        // foundAny asks about the whole document, not the chosen faction: a file that holds only
        // other factions' units still gets rows, with found false.
        throw FileFailure{source.name,
                          "no catalogued unit found" +
                              (lineEnds.empty() ? std::string("; is it a rules file?")
                                                : lineEnds +
                                                      "; if it is a rules file, convert "
                                                      "them to CR LF, for example with " +
                                                      convert)};
    }
    // The column order must match the cells pushed below: unitCells, one value per field, then
    // found.
    std::vector<std::string> columns = fieldColumns();
    columns.push_back("found");
    Rows rows{unitColumnsAnd(columns), {}};
    for (int i = 0; i < document.unitCount(); ++i) {
        if (!listed(i)) {
            continue;
        }
        std::vector<Cell> row = unitCells(i);
        // A unit the file lacks still adds one empty cell per field here, which keeps found under
        // its own column.
        appendLoadedValues(row, document, i);
        row.emplace_back(document.found(i));
        rows.cells.push_back(std::move(row));
    }
    print(io.out, formatFor(run, io), rows);
    return kOk;
}

}  // namespace cli
