/*
 * Labels the undo step with the unit's caption and hands the value steps, worked out by the
 * caller, to ValueStepsCommand, which does the rest.
 */
#include "DefaultCommand.h"

#include <utility>

namespace app {

DefaultCommand::DefaultCommand(Document& document, int unit, std::vector<ValueStep> steps)
    : ValueStepsCommand(document, unit, std::move(steps),
                        QStringLiteral("Default %1")
                            .arg(QString::fromLatin1(rules::caption(unit).data(),
                                                     qsizetype(rules::caption(unit).size()))),
                        nullptr) {}

}  // namespace app
