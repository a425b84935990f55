#include "cli/Units.h"

#include "rules/Rules.h"

namespace cli {

std::string unitNamingHelp() {
    // The unit the manual page and the README name in their examples.
    const int unit = rules::Factions()[1].first;
    const rules::TUnitIni& entry = rules::UnitCatalogue[static_cast<std::size_t>(unit)];
    return "Faction/Name (" + rules::qualifiedName(unit) + "), " + entry.DisplayName + " or " +
           std::string(rules::bareSection(entry.Header));
}

std::string factionNames(std::string_view beforeLast) {
    std::vector<std::string> names;
    for (const rules::Faction& faction : rules::Factions()) {
        names.emplace_back(faction.name);
    }
    return rules::listed(names, beforeLast);
}

}  // namespace cli
