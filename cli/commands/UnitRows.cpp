#include "cli/commands/UnitRows.h"

#include "cli/Units.h"

namespace cli {

Format formatFor(const Invocation& run, const Io& io) {
    return run.outputFormat.value_or(io.outIsTerminal ? Format::Table : Format::Csv);
}

std::vector<std::string> unitColumnsAnd(const std::vector<std::string>& more) {
    std::vector<std::string> columns{"faction", "name", "display", "header", "section"};
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

// The header exactly as the file must have it, leading space and comment included, and beside
// it the bare section name that a script can match.
std::vector<Cell> unitCells(int unit) {
    const rules::TUnitIni& entry = rules::UnitCatalogue[static_cast<std::size_t>(unit)];
    return {std::string(rules::factionOf(unit).name), std::string(rules::caption(unit)),
            rules::latin1ToUtf8(entry.DisplayName), rules::latin1ToUtf8(entry.Header),
            rules::latin1ToUtf8(rules::bareSection(entry.Header))};
}

void appendLoadedValues(std::vector<Cell>& row, const rules::RulesDocument& document, int unit) {
    const rules::TUnit& values = document.loaded(unit);
    for (const rules::FieldInfo& field : rules::kFields) {
        row.push_back(document.found(unit) ? Cell(rules::latin1ToUtf8(values.*field.member))
                                           : Cell());
    }
}

}  // namespace cli
