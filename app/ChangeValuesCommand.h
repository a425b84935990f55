// Change selected values: many values changed at once, as one step ("Change 12 values").
#pragma once

#include "ManyUnitsCommand.h"

namespace app {

class ChangeValuesCommand : public ManyUnitsCommand {
  public:
    ChangeValuesCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit,
                        int count);
};

}  // namespace app
