/*
 * Makes one undo step out of a child command per unit, run inside a single document change.
 */
#include "ManyUnitsCommand.h"

#include "Document.h"

#include <utility>

namespace app {

namespace {

// One unit's part of the step.
class UnitPart : public ValueStepsCommand {
  public:
    // The parent's text is already set here: its QUndoCommand base is built before its
    // constructor's body makes the parts.
    UnitPart(Document& document, int unit, std::vector<ValueStep> steps, QString kind,
             QUndoCommand* parent)
        : ValueStepsCommand(document, unit, std::move(steps), parent->text(), parent),
          kind_(std::move(kind)) {}
    QString kind() const override { return kind_; }

  private:
    QString kind_;
};

}  // namespace

ManyUnitsCommand::ManyUnitsCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit,
                                   const QString& text, const QString& kind)
    : QUndoCommand(text), document_(document) {
    for (auto& [unit, steps] : byUnit) {
        // Counted before the move below: units with 2 and 1 steps give 3.
        count_ += int(steps.size());
        // The parent owns and deletes the part.
        new UnitPart(document, unit, std::move(steps), kind, this);
    }
}

void ManyUnitsCommand::redo() {
    document_.inOneChange([this] { QUndoCommand::redo(); });
}

// The base class undoes the parts last to first.
void ManyUnitsCommand::undo() {
    document_.inOneChange([this] { QUndoCommand::undo(); });
}

}  // namespace app
