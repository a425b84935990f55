/*
 * Builds the command's text from the verb and the count, with the singular for one: "Paste 1
 * value", but "Change 12 values". The steps themselves go to ManyUnitsCommand unchanged.
 */
#include "ChangeValuesCommand.h"

#include <utility>

namespace app {

ChangeValuesCommand::ChangeValuesCommand(Document& document,
                                         std::map<int, std::vector<ValueStep>> byUnit, int count,
                                         const QString& verb)
    : ManyUnitsCommand(document, std::move(byUnit),
                       count == 1 ? QStringLiteral("%1 1 value").arg(verb)
                                  : QStringLiteral("%1 %2 values").arg(verb).arg(count),
                       verb) {}

}  // namespace app
