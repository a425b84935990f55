/*
 * Turns part of a unit's name, typed in a popup line, into that unit's catalogue index. The
 * constructor gives the line a completer over the names of all catalogued units. A pick from the
 * completer's list and Enter in the line both end in choose, which hides the box and emits
 * unitChosen, or does nothing when the text is no full name.
 */
#include "FindUnitBox.h"

#include "rules/Rules.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

namespace app {

namespace {

QStringList unitNames() {
    QStringList names;
    for (int unit = 0; unit < int(rules::UnitCatalogue.size()); ++unit) {
        names.append(QString::fromStdString(rules::qualifiedName(unit)));
    }
    return names;
}

}  // namespace

FindUnitBox::FindUnitBox(QWidget* window) : QFrame(window, Qt::Popup), line_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("FindUnitBox"));
    setFrameShape(QFrame::StyledPanel);
    line_->setObjectName(QStringLiteral("FindUnit"));
    line_->setPlaceholderText(QStringLiteral("Part of a unit's name"));
    auto* layout = new QHBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Find unit:"), this);
    label->setBuddy(line_);
    layout->addWidget(label);
    layout->addWidget(line_, 1);
    auto* completer = new QCompleter(new QStringListModel(unitNames(), this), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    line_->setCompleter(completer);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            &FindUnitBox::choose);
    connect(line_, &QLineEdit::returnPressed, this, [this] {
        // Enter on a part of a name takes the first name that holds it.
        QCompleter* names = line_->completer();
        names->setCompletionPrefix(line_->text());
        choose(names->completionCount() > 0 ? names->currentCompletion() : line_->text());
    });
}

void FindUnitBox::open() {
    QWidget* window = parentWidget();
    const int width = std::min(window->width(), 360);
    // A popup is a window of its own, so its place is given in screen coordinates. Over a window
    // 1000 wide the box is 360 wide and starts 320 in; a window 300 wide is covered from 0.
    setGeometry(QRect(window->mapToGlobal(QPoint((window->width() - width) / 2, 0)),
                      QSize(width, sizeHint().height())));
    line_->clear();
    show();
    line_->setFocus();
}

void FindUnitBox::choose(const QString& name) {
    const QStringList names = unitNames();
    // unitNames keeps catalogue order, so a position in the list is the unit's index. The match is
    // exact, case included.
    const qsizetype unit = names.indexOf(name, 0);
    if (unit < 0) {
        return;
    }
    hide();
    emit unitChosen(int(unit));
}

}  // namespace app
