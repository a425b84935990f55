// Default: a unit's values back to what the file held when it was loaded ("Default Windtrap").
#pragma once

#include "ValueStepsCommand.h"

namespace app {

class DefaultCommand : public ValueStepsCommand {
  public:
    DefaultCommand(Document& document, int unit, std::vector<ValueStep> steps);
    QString kind() const override { return QStringLiteral("Default"); }
};

}  // namespace app
