#include "ChangeValuesCommand.h"

#include <utility>

namespace app {

ChangeValuesCommand::ChangeValuesCommand(Document& document,
                                         std::map<int, std::vector<ValueStep>> byUnit, int count)
    : ManyUnitsCommand(document, std::move(byUnit),
                       count == 1 ? QStringLiteral("Change 1 value")
                                  : QStringLiteral("Change %1 values").arg(count),
                       QStringLiteral("Change")) {}

}  // namespace app
