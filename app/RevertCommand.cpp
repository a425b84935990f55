/*
 * Adds no behaviour of its own: steps, text and the word "Revert" go to ManyUnitsCommand.
 */
#include "RevertCommand.h"

#include <utility>

namespace app {

RevertCommand::RevertCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit,
                             const QString& text)
    : ManyUnitsCommand(document, std::move(byUnit), text, QStringLiteral("Revert")) {}

}  // namespace app
