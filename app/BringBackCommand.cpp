#include "BringBackCommand.h"

#include <utility>

namespace app {

namespace {

// One unit's part of the step.
class UnitPart : public ValueStepsCommand {
  public:
    UnitPart(Document& document, int unit, std::vector<ValueStep> steps, QUndoCommand* parent)
        : ValueStepsCommand(document, unit, std::move(steps), parent->text(), parent) {}
    QString kind() const override { return QStringLiteral("Bring back"); }
};

}  // namespace

BringBackCommand::BringBackCommand(Document& document, std::map<int, std::vector<ValueStep>> byUnit)
    : QUndoCommand(QStringLiteral("Bring back unsaved values")) {
    for (auto& [unit, steps] : byUnit) {
        count_ += int(steps.size());
        new UnitPart(document, unit, std::move(steps), this);
    }
}

}  // namespace app
