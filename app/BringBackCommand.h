// The values a journal kept of an earlier run, brought back as one step ("Bring back unsaved
// values"), each unit's values a part of it.
#pragma once

#include "ValueStepsCommand.h"

#include <map>

namespace app {

class BringBackCommand : public QUndoCommand {
  public:
    BringBackCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit);
    // How many values the step brings back.
    int count() const { return count_; }

  private:
    int count_ = 0;
};

}  // namespace app
