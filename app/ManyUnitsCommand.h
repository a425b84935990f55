// An undo step that changes values of several units at once, each unit's values a part of it:
// the common part of the steps that bring values back from a journal and that change many
// values at once.
#pragma once

#include "ValueStepsCommand.h"

#include <map>

namespace app {

class ManyUnitsCommand : public QUndoCommand {
  public:
    // How many values the step changes.
    int count() const { return count_; }

    // The parts' values all go in before the document tells anyone (the journal written once,
    // not once for each unit).
    void redo() override;
    void undo() override;

  protected:
    // kind: what each part calls the change in the status bar ("Bring back").
    ManyUnitsCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit,
                     const QString& text, const QString& kind);

  private:
    Document& document_;
    int count_ = 0;
};

}  // namespace app
