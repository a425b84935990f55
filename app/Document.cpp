/*
 * Keeps the edited rules file together with its undo history, the journal of unsaved values and a
 * watch for changes from outside. An edit becomes value steps, each with a state before and after,
 * and is pushed as an undo command; apply() writes one side of such steps into the values. A state
 * holds either a value kept over the file's or none, meaning that the file's own counts, and the
 * number of saves made by then, since a later save changes what the file holds. Edits, saves,
 * loads and outside changes end in afterChange(), which updates the journal and the signals.
 */
#include "Document.h"

#include "ErrorBox.h"
#include "PathText.h"

#include "Baseline.h"
#include "BringBackCommand.h"
#include "ChangeValuesCommand.h"
#include "DefaultCommand.h"
#include "RevertCommand.h"
#include "SetCommand.h"
#include "SettledFileWatch.h"

#include <QFileInfo>
#include <QStringList>
#include <QUndoStack>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace app {

namespace {

QString fromRules(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

// No journal or watched path is set up here; that comes with load(), open() or a save, through
// followFile().
Document::Document(EditedFile file, QObject* parent)
    : QObject(parent),
      file_(std::move(file)),
      undo_(new QUndoStack(this)),
      watch_(new SettledFileWatch(std::chrono::milliseconds(100), this)),
      baseline_(new Baseline(this)) {
    connect(watch_, &SettledFileWatch::changed, this, &Document::takeFileChanges);
}

void Document::load() {
    undo_->clear();
    overwritten_.clear();
    changedUnder_.clear();
    file_.load();
    tookInFile();
}

void Document::save() {
    // Collected before the save, which replaces what the file holds now. If the save throws, the
    // list is dropped and nothing is recorded.
    auto overwritten = aboutToOverwrite();
    const rules::SaveReport report = file_.save();
    saved(report, std::move(overwritten));
}

void Document::saveAs(const std::filesystem::path& file) {
    auto overwritten = aboutToOverwrite();
    const rules::SaveReport report = file_.saveAs(file);
    // Has to come before saved(), where followFile() replaces journal_ with the new file's, and
    // after the save itself, so that a failed one leaves the unsaved values in the journal.
    if (journal_) {
        journal_->remove();  // the previous file's; the copy holds every kept value
    }
    saved(report, std::move(overwritten));
}

std::vector<std::pair<std::pair<int, rules::Field>, std::string>> Document::aboutToOverwrite()
    const {
    std::vector<std::pair<std::pair<int, rules::Field>, std::string>> values;
    for (const rules::ValueChange& change : file_.values().changedValues()) {
        values.push_back({{change.unit, change.which},
                          rules::valueOf(file_.values().inFile(change.unit), change.which)});
    }
    return values;
}

void Document::saved(
    const rules::SaveReport& report,
    std::vector<std::pair<std::pair<int, rules::Field>, std::string>> overwritten) {
    // Counted first, so that the values overwritten by this save carry its own number. A state
    // noted earlier has a smaller one, which is how overwrittenSince() tells that the save came
    // after it.
    ++saves_;
    for (auto& [value, before] : overwritten) {
        overwritten_[value].emplace_back(saves_, std::move(before));
    }
    undo_->setClean();
    followFile();
    afterChange();
    // The new content is a new file: other names of the old one keep what it held.
    if (report.otherLinks == 1) {
        say(
            QStringLiteral("Saved. The rules file also has another name (a hard link), "
                           "which keeps the content it had before"));
    } else if (report.otherLinks > 1) {
        say(QStringLiteral("Saved. The rules file also has %1 other names (hard links), "
                           "which keep the content they had before")
                .arg(report.otherLinks));
    }
}

void Document::open(const std::filesystem::path& fileOrDir) {
    // Opened before anything is cleared, so that a throw here leaves the undo history as it was.
    file_.open(fileOrDir);
    // What the previous file's journal holds stays there, for when that file is opened again.
    undo_->clear();
    overwritten_.clear();
    changedUnder_.clear();
    tookInFile();
}

void Document::tookInFile() {
    // What the load has to say is said at once at its end: the values brought back clear the
    // status bar as they come, and one notice would hide another.
    gathered_.emplace();
    // Taking the list also ends the gathering, so from then on say() emits at once.
    const auto sayGathered = [this] {
        const QStringList notes = *std::exchange(gathered_, std::nullopt);
        if (!notes.isEmpty()) {
            emit notice(notes.join(QStringLiteral("; ")));
        }
    };
    try {
        if (!file_.spellingsNote().isEmpty()) {
            say(file_.spellingsNote());
        }
        // Must come before bringBackJournal(), as it sets up the journal that is read there.
        followFile();
        // Listeners learn of the new file before the values brought back reach them unit by unit.
        emit replaced();
        bringBackJournal();
        afterChange();
    } catch (...) {
        // What was gathered is said on failure too, and the gathering ends, or later notices would
        // pile up unseen.
        sayGathered();
        throw;
    }
    sayGathered();
}

void Document::say(const QString& text) {
    if (gathered_) {
        gathered_->append(text);
    } else {
        emit notice(text);
    }
}

ValueState Document::stateOf(int unit, rules::Field which) const {
    if (!file_.values().isKept(unit, which)) {
        return {std::nullopt, saves_};
    }
    return {rules::valueOf(file_.values().current(unit), which), saves_};
}

ValueStep Document::stepTo(int unit, rules::Field which, std::string value) const {
    // A value equal to the file's becomes a state without a value, so that it no longer counts as
    // kept. With 100 in the file and 150 kept, a step to 100 has 150 as its state before and none
    // as its state after.
    const bool asInFile = value == rules::valueOf(file_.values().inFile(unit), which);
    return {which,
            stateOf(unit, which),
            {asInFile ? std::nullopt : std::optional(std::move(value)), saves_}};
}

// Every field is checked before the one push at the end, so a refusal throws with nothing changed,
// and the fields that differ make up a single undo step.
void Document::setValues(int unit, rules::PerField<std::string> values) {
    const QString fileName = QFileInfo(toQString(file_.values().file())).fileName();
    const QString header = QString::fromLatin1(rules::UnitCatalogue[size_t(unit)].Header);
    // A unit the file has no section for has nothing a save could write, whatever is typed.
    if (!file_.values().found(unit)) {
        throw ErrorWithDetail(
            *file_.values().whyNotWritable(unit, rules::kFields[0].id, fileName.toStdString()),
            QStringLiteral("A save replaces the value lines the rules file has and never adds "
                           "a section. Add the section %1 with its Cost and BuildTime lines with "
                           "a text editor to change the values here.")
                .arg(header));
    }
    auto refuse = [&](const std::string& why) {
        throw ErrorWithDetail(why,
                              QStringLiteral("A save replaces the value lines the rules file has "
                                             "and never adds one. Add the line to the unit's "
                                             "section %1 with a text editor to change the value "
                                             "here.")
                                  .arg(header));
    };
    std::vector<ValueStep> steps;
    for (const rules::FieldInfo& field : rules::kFields) {
        std::string& value = values[rules::fieldIndex(field.id)];
        if (value == rules::valueOf(file_.values().current(unit), field.id)) {
            continue;  // left as it is: as in the file, or kept
        }
        // A save only replaces lines, so a value without its line in the file cannot be kept.
        const bool asInFile = value == rules::valueOf(file_.values().inFile(unit), field.id);
        // A value that cannot be written is still accepted when it equals the file's, since it
        // leaves a save nothing to write.
        if (const auto why = file_.values().whyNotWritable(unit, field.id, fileName.toStdString());
            why && !asInFile) {
            refuse(*why);
        }
        steps.push_back(stepTo(unit, field.id, std::move(value)));
    }
    if (steps.empty()) {
        return;
    }
    push(new SetCommand(*this, unit, std::move(steps)));
}

void Document::restoreLoaded(int unit) {
    std::vector<ValueStep> steps;
    for (const rules::FieldInfo& field : rules::kFields) {
        // What was loaded can differ from what the file holds now. After loading 100 and saving
        // 150, this steps to 100, which is then an unsaved value over the file's 150.
        const std::string& read = rules::valueOf(file_.values().loaded(unit), field.id);
        if (read != rules::valueOf(file_.values().current(unit), field.id)) {
            steps.push_back(stepTo(unit, field.id, read));
        }
    }
    if (!steps.empty()) {
        push(new DefaultCommand(*this, unit, std::move(steps)));
    }
}

// The first save of ours after the given number that wrote over the value holds what the file
// had then.
const std::string* Document::overwrittenSince(int unit, rules::Field which, int saves) const {
    // Each save appends to the list, so it is in ascending order and the first match is the
    // oldest. If saves 2 and 5 wrote over "100" and "120", asking since 1 gives "100", since 3
    // "120" and since 5 nothing. The pointer leads into overwritten_, so it must be used before
    // that changes.
    const auto found = overwritten_.find({unit, which});
    if (found == overwritten_.end()) {
        return nullptr;
    }
    for (const auto& [save, before] : found->second) {
        if (save > saves) {
            return &before;
        }
    }
    return nullptr;
}

void Document::apply(int unit, const std::vector<ValueStep>& steps, ValueState ValueStep::*state) {
    for (const ValueStep& step : steps) {
        std::string from = rules::valueOf(file_.values().current(unit), step.which);
        const ValueState& to = step.*state;
        // A state with a value is written as it is. One without means the file's value of that
        // time: if a save has replaced it since, the old content is set as a kept value, otherwise
        // the file's present one is taken. Undoing an edit from 100 to 150 after it was saved thus
        // sets 100 over the file's 150.
        if (to.kept) {
            file_.values().setValue(unit, step.which, *to.kept);
        } else if (const std::string* before = overwrittenSince(unit, step.which, to.saves)) {
            file_.values().setValue(unit, step.which, *before);
        } else {
            file_.values().takeFileValue(unit, step.which);
        }
        // Added to and not cleared here, so that a step over several units gathers all its values
        // for describeApplied().
        applied_.push_back({unit, step.which, std::move(from),
                            rules::valueOf(file_.values().current(unit), step.which)});
    }
    emit unitChanged(unit);
    afterChange();
}

namespace {

// The kind of change a step of the undo history is: its own, or its first part's.
QString kindOf(const QUndoCommand* step) {
    if (const auto* values = dynamic_cast<const ValueStepsCommand*>(step)) {
        return values->kind();
    }
    // Goes down through nested steps; one that has neither a kind nor parts is described by its
    // text.
    return step->childCount() > 0 ? kindOf(step->child(0)) : step->text();
}

QString shown(const std::string& value) {
    return value.empty() ? QStringLiteral("(empty)") : fromRules(value);
}

}  // namespace

void Document::changeValues(std::vector<ValueEdit> edits, const QString& verb) {
    const std::string fileName =
        QFileInfo(toQString(file_.values().file())).fileName().toStdString();
    // Nothing is pushed until all edits have passed, so a single one that cannot be written stops
    // the whole change. Edits that alter nothing are left out, also from the count.
    std::map<int, std::vector<ValueStep>> byUnit;
    for (ValueEdit& edit : edits) {
        if (edit.value == rules::valueOf(file_.values().current(edit.unit), edit.which)) {
            continue;
        }
        if (const auto why = file_.values().whyNotWritable(edit.unit, edit.which, fileName)) {
            throw std::runtime_error(*why);
        }
        byUnit[edit.unit].push_back(stepTo(edit.unit, edit.which, std::move(edit.value)));
    }
    int count = 0;
    for (const auto& [unit, steps] : byUnit) {
        count += int(steps.size());
    }
    if (count > 0) {
        push(new ChangeValuesCommand(*this, std::move(byUnit), count, verb));
    }
}

void Document::revertToSaved() {
    std::vector<std::pair<int, rules::Field>> values;
    for (const rules::ValueChange& change : file_.values().changedValues()) {
        values.push_back({change.unit, change.which});
    }
    revert(values, QStringLiteral("Revert to saved"));
}

void Document::revertValue(int unit, rules::Field which) {
    revert({{unit, which}},
           QStringLiteral("Revert %1 %2")
               .arg(QString::fromStdString(rules::qualifiedName(unit)),
                    QString::fromLatin1(rules::fieldInfo(which).label.data(),
                                        qsizetype(rules::fieldInfo(which).label.size()))));
}

void Document::revert(const std::vector<std::pair<int, rules::Field>>& values,
                      const QString& text) {
    std::map<int, std::vector<ValueStep>> byUnit;
    for (const auto& [unit, which] : values) {
        // A value that is not kept has nothing to revert. For the others the target is the file's
        // own value, which stepTo() turns into a state without a value.
        if (file_.values().isKept(unit, which)) {
            byUnit[unit].push_back(
                stepTo(unit, which, rules::valueOf(file_.values().inFile(unit), which)));
        }
    }
    if (!byUnit.empty()) {
        push(new RevertCommand(*this, std::move(byUnit), text));
    }
}

bool Document::fileChangedUnder(int unit, rules::Field which) const {
    return file_.values().isKept(unit, which) && changedUnder_.contains({unit, which});
}

// QUndoStack::push() takes ownership of the step and runs its redo at once, so the change is made
// when this returns.
void Document::push(QUndoCommand* step) {
    undo_->push(step);
    applied_.clear();  // what a new step did is no undo's or redo's to tell
}

void Document::undo() {
    if (!undo_->canUndo()) {
        return;
    }
    // Looked up before undo() moves the index: the step just below it is the one to be undone,
    // while redo() takes the one at the index.
    const QUndoCommand* step = undo_->command(undo_->index() - 1);
    applied_.clear();
    undo_->undo();
    say(describeApplied(true, step));
}

void Document::redo() {
    if (!undo_->canRedo()) {
        return;
    }
    const QUndoCommand* step = undo_->command(undo_->index());
    applied_.clear();
    undo_->redo();
    say(describeApplied(false, step));
}

QString Document::describeApplied(bool undone, const QUndoCommand* step) const {
    const QString done = undone ? QStringLiteral("Undone") : QStringLiteral("Redone");
    const QString kind = kindOf(step);
    // For an empty list all_of is true without calling the lambda, so front() is not reached; the
    // test below then catches that case.
    const bool oneUnit = std::all_of(applied_.begin(), applied_.end(), [&](const Applied& value) {
        return value.unit == applied_.front().unit;
    });
    if (applied_.empty() || !oneUnit) {
        return QStringLiteral("%1: %2 (%3 values)").arg(done, step->text()).arg(applied_.size());
    }
    QStringList labels;
    QStringList from;
    QStringList to;
    for (const Applied& value : applied_) {
        labels.append(QString::fromLatin1(rules::fieldInfo(value.which).label));
        from.append(shown(value.from));
        to.append(shown(value.to));
    }
    const QString and_ = QStringLiteral(" and ");
    // The values follow the direction of the run: undoing a step from 100 to 150 reads "150, back
    // to 100". All parts go into one arg() call, so that a percent sign in a value is not taken
    // for a placeholder.
    return QStringLiteral("%1: %2 %3 %4, %5 %6 %7")
        .arg(done, kind, QString::fromStdString(rules::qualifiedName(applied_.front().unit)),
             labels.join(and_), from.join(and_),
             undone ? QStringLiteral("back to") : QStringLiteral("to"), to.join(and_));
}

void Document::inOneChange(const std::function<void()>& change) {
    // A counter and not a flag, so that calls can nest: afterChange() gets past its first test
    // only when the outermost one ends. A throw counts down too and still has the journal written
    // with what was changed before it.
    ++oneChange_;
    try {
        change();
    } catch (...) {
        --oneChange_;
        afterChange();
        throw;
    }
    --oneChange_;
    afterChange();
}

void Document::afterChange() {
    if (oneChange_ > 0) {
        return;
    }
    if (journal_) {
        try {
            journal_->write(file_.values());
            // Said once, at the first write that succeeds after a failure.
            if (std::exchange(journalTrouble_, false)) {
                say(QStringLiteral("Unsaved values are kept for the next start again"));
            }
        } catch (const std::exception& e) {
            // Said at every change that is not kept, so that no other notice hides it.
            journalTrouble_ = true;
            say(QStringLiteral("cannot keep unsaved values: %1")
                    .arg(QString::fromStdString(e.what())));
        }
    }
    if (std::exchange(modified_, isModified()) != modified_) {
        emit modifiedChanged(modified_);
    }
    const int unsaved = int(file_.values().changedValues().size());
    // The signal goes out only when the number differs from the last one told.
    if (std::exchange(unsavedCount_, unsaved) != unsaved) {
        emit unsavedCountChanged(unsaved);
    }
}

void Document::bringBackJournal() {
    if (!journal_) {
        return;
    }
    Journal::Entries entries;
    try {
        entries = journal_->read();
    } catch (const Journal::PartlyRead& e) {
        entries = e.entries;
        say(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        say(QString::fromStdString(e.what()));
        return;
    }
    std::map<int, std::vector<ValueStep>> byUnit;
    for (const auto& [value, kept] : entries) {
        const auto [unit, which] = value;
        // Entries that match the present value or that cannot be written are left out. The reason
        // itself is not shown, so no file name is passed for it.
        if (kept != rules::valueOf(file_.values().current(unit), which) &&
            !file_.values().whyNotWritable(unit, which, {})) {
            byUnit[unit].push_back(stepTo(unit, which, kept));
        }
    }
    if (byUnit.empty()) {
        return;
    }
    // A few units are named; more would not fit the status bar.
    constexpr std::size_t kNamed = 3;
    QStringList units;
    for (const auto& [unit, steps] : byUnit) {
        units.append(QString::fromStdString(rules::qualifiedName(unit)));
    }
    auto* step = new BringBackCommand(*this, std::move(byUnit));
    // Read before the push, after which the stack owns the step and may delete it.
    const int count = step->count();
    push(step);
    const QString values = count == 1 ? QStringLiteral("value") : QStringLiteral("values");
    say(std::size_t(units.size()) <= kNamed
            ? QStringLiteral("%1 unsaved %2 from the last session brought back (%3); Edit > Undo "
                             "drops them")
                  .arg(count)
                  .arg(values, units.join(QStringLiteral(", ")))
            : QStringLiteral("%1 unsaved %2 of %3 units from the last session brought back; "
                             "Edit > Undo drops them")
                  .arg(count)
                  .arg(values)
                  .arg(units.size()));
}

void Document::followFile() {
    // Runs after each save as well, since saveAs() can change the path. Without a path there is no
    // journal.
    journal_.reset();
    if (!file_.values().file().empty()) {
        journal_.emplace(file_.values().file());
    }
    watch_->watch(file_.values().file());
}

void Document::takeFileChanges() {
    const QFileInfo file(toQString(file_.values().file()));
    if (file_.values().file().empty() || !file.exists()) {
        return;  // the values stay; the next save says the file is gone
    }
    // Read into a document of its own, so that a failure leaves the present values untouched.
    rules::RulesDocument fresh;
    try {
        fresh = rules::loadRulesFile(file_.values().file());
    } catch (const std::exception&) {
        return;  // caught mid-write or unreadable: the next change reads it again
    }
    // No undo step is made and the history stays: a step to a state without a value takes what the
    // file holds when it is applied, unless a save of ours has written over the value since.
    const rules::FileChanges changes = file_.values().takeFileChanges(fresh);
    for (int unit : changes.units) {
        emit unitChanged(unit);
    }
    afterChange();
    // A kept value stays over another program's: the next save writes it, and the user should
    // know before that.
    QStringList kept;
    for (const rules::ValueChange& value : changes.keptOverFile) {
        // Noted for fileChangedUnder(), which also asks that the value is still kept.
        changedUnder_.insert({value.unit, value.which});
        kept.append(
            QStringLiteral("%1 %2: kept %3; the file now says %4")
                .arg(QString::fromStdString(rules::qualifiedName(value.unit)),
                     QString::fromLatin1(rules::fieldName(value.which)),
                     fromRules(rules::valueOf(file_.values().current(value.unit), value.which)),
                     fromRules(rules::valueOf(file_.values().inFile(value.unit), value.which))));
    }
    if (!kept.isEmpty()) {
        say(kept.join(QStringLiteral("; ")));
    }
}

}  // namespace app
