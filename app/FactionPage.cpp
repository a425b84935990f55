#include "FactionPage.h"

#include "Document.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace app {

namespace {

QString fromRules(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Both fields go through the one value rule of the rules file; a refusal names the unit and
// the value as the command line does.
std::string toRules(const QLineEdit* field, int unit, rules::Field which) {
    rules::Value value = rules::valueFromUtf8(field->text().toStdString());
    if (value.problem != rules::ValueProblem::None) {
        throw std::runtime_error(rules::describeRefusal(unit, which, value.problem));
    }
    return std::move(value.bytes);
}

}  // namespace

FactionPage::FactionPage(Document& document, const rules::Faction& faction, QGroupBox* group,
                         QLineEdit* cost, QLineEdit* buildTime)
    : QObject(group),
      document_(document),
      faction_(faction),
      group_(group),
      cost_(cost),
      buildTime_(buildTime),
      title_(group->title()) {
    connect(&document, &Document::unitChanged, this, &FactionPage::followChange);
    for (QLineEdit* field : {cost_, buildTime_}) {
        connect(field, &QLineEdit::textChanged, this, &FactionPage::markTyping);
        field->installEventFilter(this);
    }
}

// A field's own typing is undone first, as in any text field; once it has none left, the
// keys reach the window's Edit menu and undo kept values.
bool FactionPage::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->matches(QKeySequence::Undo) && !field->isUndoAvailable()) ||
            (key->matches(QKeySequence::Redo) && !field->isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FactionPage::markTyping() {
    const bool selected = selectedUnit_ >= 0;
    const rules::TUnit* kept = selected ? &document_.values().current(selectedUnit_) : nullptr;
    for (const auto& [field, value] : {std::pair{cost_, kept ? &kept->Cost : nullptr},
                                       std::pair{buildTime_, kept ? &kept->BuildTime : nullptr}}) {
        const bool typed = value && field->text() != fromRules(*value);
        if (typed == field->property("typed").toBool()) {
            continue;
        }
        field->setProperty("typed", typed);
        QPalette palette;  // the inherited one, unless marked
        if (typed) {
            palette = field->palette();
            palette.setColor(QPalette::Base, QColor(255, 240, 180));
        }
        field->setPalette(palette);
        field->setToolTip(typed ? QStringLiteral("Typed, not kept: Enter or Set keeps it, Reset "
                                                 "brings back the kept value")
                                : QString());
    }
}

bool FactionPage::isTyped(const QLineEdit* field) {
    return field->property("typed").toBool();
}

QString FactionPage::typingDropped() const {
    QStringList dropped;
    for (const auto& [field, which] :
         {std::pair{cost_, rules::Field::Cost}, std::pair{buildTime_, rules::Field::BuildTime}}) {
        if (isTyped(field)) {
            dropped.append(QStringLiteral("%1 %2: typed %3, not kept")
                               .arg(QString::fromStdString(rules::qualifiedName(selectedUnit_)),
                                    QString::fromLatin1(rules::fieldName(which)), field->text()));
        }
    }
    return dropped.join(QStringLiteral("; "));
}

void FactionPage::ShowUnit(const QString& caption) {
    if (const QString dropped = typingDropped(); !dropped.isEmpty()) {
        emit notice(dropped);
    }
    group_->setTitle(caption);
    cost_->clear();
    buildTime_->clear();
    selectedUnit_ = -1;
    missingUnit_ = -1;
    const std::string wanted = caption.toLatin1().toStdString();
    const rules::RulesDocument& values = document_.values();
    // No early stop: should two names match, the last one wins, as it always has.
    const int last = std::min(faction_.last, values.unitCount() - 1);
    for (int i = faction_.first; i <= last; ++i) {
        const rules::TUnit& unit = values.current(i);
        if (!unit.Name.empty() && unit.Name.compare(1, std::string::npos, wanted) == 0) {
            selectedUnit_ = i;
            showValues(unit);
        } else if (rules::caption(i) == wanted) {
            missingUnit_ = i;
        }
    }
    if (selectedUnit_ >= 0) {
        missingUnit_ = -1;
    }
    markTyping();
}

void FactionPage::Set() {
    if (missingUnit_ >= 0) {
        // The document refuses it, saying that the file has no section for the unit.
        document_.setValues(missingUnit_, {}, {});
        return;
    }
    if (selectedUnit_ < 0) {
        return;
    }
    // Both are checked before either is kept, so a refused value changes nothing.
    std::string cost = toRules(cost_, selectedUnit_, rules::Field::Cost);
    std::string buildTime = toRules(buildTime_, selectedUnit_, rules::Field::BuildTime);
    document_.setValues(selectedUnit_, std::move(cost), std::move(buildTime));
}

void FactionPage::keepTyping() {
    if (selectedUnit_ >= 0 && (isTyped(cost_) || isTyped(buildTime_))) {
        Set();
    }
}

void FactionPage::Reset() {
    if (selectedUnit_ >= 0) {
        showValues(document_.values().current(selectedUnit_));
    }
}

void FactionPage::Default() {
    if (selectedUnit_ < 0) {
        return;
    }
    document_.restoreLoaded(selectedUnit_);
    // Typing since the last Set goes too, even where the values did not change.
    showValues(document_.values().current(selectedUnit_));
}

void FactionPage::clear() {
    group_->setTitle(title_);
    cost_->clear();
    buildTime_->clear();
    selectedUnit_ = -1;
    missingUnit_ = -1;
    markTyping();
}

void FactionPage::showValues(const rules::TUnit& unit) {
    cost_->setText(fromRules(unit.Cost));
    buildTime_->setText(fromRules(unit.BuildTime));
}

void FactionPage::followChange(int unit) {
    if (unit != selectedUnit_) {
        return;
    }
    const rules::TUnit& values = document_.values().current(unit);
    // A field that already shows its value is left alone, with its cursor and its own undo;
    // so is one with typing not kept, which is the user's and stays marked.
    // Asked of both before either changes, since a change of one marks the other anew.
    const bool costTyped = isTyped(cost_);
    const bool buildTimeTyped = isTyped(buildTime_);
    for (const auto& [field, text, typed] :
         {std::tuple{cost_, fromRules(values.Cost), costTyped},
          std::tuple{buildTime_, fromRules(values.BuildTime), buildTimeTyped}}) {
        if (field->text() != text && !typed) {
            field->setText(text);
        }
    }
    markTyping();
}

}  // namespace app
