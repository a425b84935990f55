#include "cli/commands/UnitRows.h"

namespace cli {

Format formatFor(const Invocation& run, const Io& io) {
    return run.outputFormat.value_or(io.outIsTerminal ? Format::Table : Format::Csv);
}

std::vector<Cell> unitCells(int unit) {
    return {std::string(rules::factionOf(unit).name), std::string(rules::caption(unit)),
            rules::latin1ToUtf8(rules::UnitCatalogue[static_cast<std::size_t>(unit)].Header)};
}

void appendLoadedValues(std::vector<Cell>& row, const rules::RulesDocument& document, int unit) {
    const rules::TUnit& values = document.loaded(unit);
    for (const std::string* value : {&values.Cost, &values.BuildTime}) {
        row.push_back(document.found(unit) ? Cell(rules::latin1ToUtf8(*value)) : Cell());
    }
}

}  // namespace cli
