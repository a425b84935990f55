// Set: the values typed for a unit, kept ("Set Windtrap cost").
#pragma once

#include "ValueStepsCommand.h"

namespace app {

class SetCommand : public ValueStepsCommand {
  public:
    SetCommand(Document& document, int unit, std::vector<ValueStep> steps);
    QString kind() const override { return QStringLiteral("Set"); }
};

}  // namespace app
