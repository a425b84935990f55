// Many values changed at once, as one step: "Change 12 values", "Paste 3 values".
#pragma once

#include "ManyUnitsCommand.h"

namespace app {

class ChangeValuesCommand : public ManyUnitsCommand {
  public:
    ChangeValuesCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit, int count,
                        const QString& verb);
};

}  // namespace app
