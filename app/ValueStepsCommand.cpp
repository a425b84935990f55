/*
 * Redo and undo hand the document the same steps, differing only in the member pointer that picks
 * each step's state.
 */
#include "ValueStepsCommand.h"

#include "Document.h"

#include <utility>

namespace app {

// The document must outlive the command, which keeps a reference to it.
ValueStepsCommand::ValueStepsCommand(Document& document, int unit, std::vector<ValueStep> steps,
                                     const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), unit_(unit), steps_(std::move(steps)) {}

void ValueStepsCommand::redo() {
    document_.apply(unit_, steps_, &ValueStep::after);
}

void ValueStepsCommand::undo() {
    document_.apply(unit_, steps_, &ValueStep::before);
}

}  // namespace app
