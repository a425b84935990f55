#include "SetCommand.h"

#include <QStringList>

#include <utility>

namespace app {

namespace {

// "Set Windtrap cost", "Set Windtrap cost and build time": what the step changes.
QString textOf(int unit, const std::vector<ValueStep>& steps) {
    QStringList names;
    for (const ValueStep& step : steps) {
        names.append(QString::fromLatin1(rules::fieldInfo(step.which).label));
    }
    const std::string_view caption = rules::caption(unit);
    return QStringLiteral("Set %1 %2")
        .arg(QString::fromLatin1(caption.data(), qsizetype(caption.size())),
             names.join(QStringLiteral(" and ")));
}

}  // namespace

SetCommand::SetCommand(Document& document, int unit, std::vector<ValueStep> steps)
    : ValueStepsCommand(document, unit, steps, textOf(unit, steps), nullptr) {}

}  // namespace app
