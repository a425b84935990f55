// An undo step that changes values of one unit, each from a state before to a state after: the
// common part of the steps of the undo history (Set, Default, values brought back).
#pragma once

#include "rules/Rules.h"

#include <QUndoCommand>

#include <optional>
#include <string>
#include <vector>

namespace app {

class Document;

// A value's state as a step records it: the text kept here, or none for "as in the file".
// Undoing a value's only edit leaves it as the file has it then, whatever another program
// wrote there since; but once a save of ours has written over that value, "as in the file"
// means what the file held before that save.
struct ValueState {
    std::optional<std::string> kept;
    int saves = 0;  // how many saves the document had made when it was recorded
};

// What one step does to one value.
struct ValueStep {
    rules::Field which;
    ValueState before;
    ValueState after;
};

class ValueStepsCommand : public QUndoCommand {
  public:
    void redo() override;
    void undo() override;
    // What kind of change the step is, as the status bar names it: "Set", "Default".
    virtual QString kind() const = 0;

  protected:
    ValueStepsCommand(Document& document, int unit, std::vector<ValueStep> steps,
                      const QString& text, QUndoCommand* parent);

  private:
    Document& document_;
    int unit_;
    std::vector<ValueStep> steps_;
};

}  // namespace app
