/*
 * Passes the steps on to ManyUnitsCommand with two fixed texts and adds no behaviour of its own.
 */
#include "BringBackCommand.h"

#include <utility>

namespace app {

BringBackCommand::BringBackCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit)
    : ManyUnitsCommand(document, std::move(byUnit), QStringLiteral("Bring back unsaved values"),
                       QStringLiteral("Bring back")) {}

}  // namespace app
