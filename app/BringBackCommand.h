// The values a journal kept of an earlier run, brought back as one step ("Bring back unsaved
// values").
#pragma once

#include "ManyUnitsCommand.h"

namespace app {

class BringBackCommand : public ManyUnitsCommand {
  public:
    BringBackCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit);
};

}  // namespace app
