// Revert: kept values back to what the file holds, as one step ("Revert to saved", "Revert
// Atreides/Windtrap cost"); Undo keeps them again.
#pragma once

#include "ManyUnitsCommand.h"

namespace app {

class RevertCommand : public ManyUnitsCommand {
  public:
    RevertCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit,
                  const QString& text);
};

}  // namespace app
