#include "FactionPage.h"

#include "Baseline.h"
#include "Document.h"
#include "PathText.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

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
                         const rules::PerField<QLineEdit*>& fields)
    : QObject(group),
      document_(document),
      faction_(faction),
      group_(group),
      fields_(fields),
      title_(group->title()) {
    connect(&document, &Document::unitChanged, this, &FactionPage::followChange);
    connect(&document.baseline(), &Baseline::changed, this, &FactionPage::showTips);
    for (QLineEdit* field : fields_) {
        if (field) {
            connect(field, &QLineEdit::textChanged, this, &FactionPage::markTyping);
            field->installEventFilter(this);
        }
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
    bool marked = false;
    for (const rules::FieldInfo& info : rules::kFields) {
        QLineEdit* field = fields_[rules::fieldIndex(info.id)];
        if (!field) {
            continue;
        }
        const bool selected = selectedUnit_ >= 0;
        const bool typed =
            selected && field->text() != fromRules(rules::valueOf(
                                             document_.values().current(selectedUnit_), info.id));
        // Values stay text and a save takes any, but the game reads numbers.
        const bool odd = selected && !rules::isWholeNumber(field->text().toStdString());
        const int mark = (typed ? 1 : 0) | (odd ? 2 : 0);
        if (mark == field->property("mark").toInt()) {
            continue;
        }
        marked = true;
        field->setProperty("mark", mark);
        field->setProperty("typed", typed);
        QPalette palette;  // the inherited one, unless marked
        if (typed || odd) {
            palette = field->palette();
            palette.setColor(QPalette::Base, typed ? QColor(255, 240, 180) : QColor(255, 215, 210));
        }
        field->setPalette(palette);
    }
    // Typing that changes no mark (most keystrokes) changes no tip either.
    if (marked) {
        showTips();
    }
}

void FactionPage::showTips() {
    for (const rules::FieldInfo& info : rules::kFields) {
        QLineEdit* field = fields_[rules::fieldIndex(info.id)];
        if (!field) {
            continue;
        }
        QStringList tips;
        if (missingUnit_ >= 0) {
            tips.append(field->placeholderText());
        }
        const int mark = field->property("mark").toInt();
        if (mark & 1) {
            tips.append(QStringLiteral(
                "Typed, not kept: Enter or Set keeps it, Reset brings back the kept value"));
        }
        if (mark & 2) {
            tips.append(QStringLiteral("Not a whole number: the game may not read it"));
        }
        const int unit = selectedUnit_ >= 0 ? selectedUnit_ : missingUnit_;
        if (const auto base =
                unit >= 0 ? document_.baseline().value(unit, info.id) : std::nullopt) {
            tips.append(QStringLiteral("Baseline: %1").arg(fromRules(*base)));
        }
        field->setToolTip(tips.join(u'\n'));
    }
}

bool FactionPage::isTyped(const QLineEdit* field) {
    return field && field->property("typed").toBool();
}

bool FactionPage::anyTyped() const {
    return std::any_of(fields_.begin(), fields_.end(), &FactionPage::isTyped);
}

QString FactionPage::typingDropped() const {
    QStringList dropped;
    for (const rules::FieldInfo& info : rules::kFields) {
        if (const QLineEdit* field = fields_[rules::fieldIndex(info.id)]; isTyped(field)) {
            dropped.append(QStringLiteral("%1 %2: typed %3, not kept")
                               .arg(QString::fromStdString(rules::qualifiedName(selectedUnit_)),
                                    QString::fromLatin1(info.name), field->text()));
        }
    }
    return dropped.join(QStringLiteral("; "));
}

void FactionPage::ShowUnit(const QString& caption) {
    if (const QString dropped = typingDropped(); !dropped.isEmpty()) {
        emit notice(dropped);
    }
    group_->setTitle(caption);
    selectedUnit_ = -1;
    missingUnit_ = -1;
    clearFields();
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
    showWhetherEditable();
    if (selectedUnit_ >= 0) {
        emit unitShown(selectedUnit_);
    }
}

void FactionPage::Set() {
    if (missingUnit_ >= 0) {
        // The document refuses it, saying that the file has no section for the unit.
        document_.setValues(missingUnit_, {});
        return;
    }
    if (selectedUnit_ < 0) {
        return;
    }
    // Every field is checked before any is kept, so a refused value changes nothing. A value
    // without a field here stays as it is.
    rules::PerField<std::string> values;
    for (const rules::FieldInfo& info : rules::kFields) {
        const std::size_t i = rules::fieldIndex(info.id);
        values[i] = fields_[i] ? toRules(fields_[i], selectedUnit_, info.id)
                               : rules::valueOf(document_.values().current(selectedUnit_), info.id);
    }
    document_.setValues(selectedUnit_, std::move(values));
}

void FactionPage::keepTyping() {
    if (selectedUnit_ >= 0 && anyTyped()) {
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
    selectedUnit_ = -1;
    missingUnit_ = -1;
    clearFields();
    markTyping();
    showWhetherEditable();
}

// A unit whose section the file lacks has nothing to edit: its fields say why instead of
// looking like those of any other unit.
void FactionPage::showWhetherEditable() {
    QString why;
    if (missingUnit_ >= 0) {
        const std::filesystem::path& file = document_.values().file();
        why = QStringLiteral("no section %1 in %2")
                  .arg(QString::fromLatin1(rules::UnitCatalogue[size_t(missingUnit_)].Header),
                       file.empty() ? QStringLiteral("Rules.txt") : toQString(file.filename()));
    }
    for (QLineEdit* field : fields_) {
        if (field) {
            field->setEnabled(why.isEmpty());
            field->setPlaceholderText(why);
        }
    }
    showTips();
}

void FactionPage::clearFields() {
    for (QLineEdit* field : fields_) {
        if (field) {
            field->clear();
        }
    }
}

void FactionPage::showValues(const rules::TUnit& unit) {
    for (const rules::FieldInfo& info : rules::kFields) {
        if (QLineEdit* field = fields_[rules::fieldIndex(info.id)]) {
            field->setText(fromRules(rules::valueOf(unit, info.id)));
        }
    }
}

void FactionPage::followChange(int unit) {
    // Another program gave the file the missing unit's section: it can be edited now.
    if (unit == missingUnit_ && document_.values().found(unit)) {
        ShowUnit(group_->title());
        return;
    }
    if (unit != selectedUnit_) {
        return;
    }
    const rules::TUnit& values = document_.values().current(unit);
    // A field that already shows its value is left alone, with its cursor and its own undo;
    // so is one with typing not kept, which is the user's and stays marked. Asked of all before
    // any changes, since a change of one marks the others anew.
    rules::PerField<bool> typed;
    std::transform(fields_.begin(), fields_.end(), typed.begin(), &FactionPage::isTyped);
    for (const rules::FieldInfo& info : rules::kFields) {
        const std::size_t i = rules::fieldIndex(info.id);
        const QString text = fromRules(rules::valueOf(values, info.id));
        if (fields_[i] && !typed[i] && fields_[i]->text() != text) {
            fields_[i]->setText(text);
        }
    }
    markTyping();
}

}  // namespace app
