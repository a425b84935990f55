// The values being edited and their undo history. The only writer of the values: pages and
// menus ask it for a change, and whatever shows a value listens to its signals. Each change is
// written to the journal of values not yet saved, and another program's change of the file is
// taken in as it settles.
#pragma once

#include "EditedFile.h"
#include "Journal.h"
#include "ValueStepsCommand.h"
#include "rules/Rules.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QUndoCommand;
class QUndoStack;

namespace app {

class Baseline;
class SettledFileWatch;

class Document : public QObject {
    Q_OBJECT
  public:
    Document(EditedFile file, QObject* parent);

    const rules::RulesDocument& values() const { return file_.values(); }
    const EditedFile& file() const { return file_; }
    QUndoStack* undoStack() const { return undo_; }
    // The file compared with, when there is one.
    Baseline& baseline() const { return *baseline_; }
    // Some kept value differs from what the file holds.
    bool isModified() const { return values().hasUnsavedValues(); }

    // Reads the rules file, as a start does, and brings back the values a journal kept of an
    // earlier run. On a read error the values read before it stay.
    void load();
    // Writes the kept values into the rules file that was loaded. A save that finds no line
    // for some value (the file changed since) writes nothing and raises an error naming them.
    void save();
    // Writes the kept values into a copy of the rules file at file, which is then the one
    // edited.
    void saveAs(const std::filesystem::path& file);
    // Loads the rules file at fileOrDir, which then becomes the one edited. When it cannot be
    // loaded, the values and the file edited stay as they were, and the error is raised.
    void open(const std::filesystem::path& fileOrDir);

    // Keeps the values of a unit that differ from its current ones, as one step of the undo
    // history; a value given as the file has it is as in the file again. Throws, changing
    // nothing, when a changed value is one that a save cannot write, or the file has no
    // section for the unit.
    void setValues(int unit, rules::PerField<std::string> values);
    // Back to the values read from the file, as one step of the undo history.
    void restoreLoaded(int unit);
    // Keeps each value's new text, all as one step of the undo history ("Change 12 values").
    // Throws, changing nothing, when one of them is a value a save cannot write.
    struct ValueEdit {
        int unit;
        rules::Field which;
        std::string value;
    };
    // verb names the step: "Change", "Paste".
    void changeValues(std::vector<ValueEdit> edits, const QString& verb = QStringLiteral("Change"));
    // The kept values back to what the file holds, as one step: all of them ("Revert to saved")
    // or the one value given.
    void revertToSaved();
    void revertValue(int unit, rules::Field which);
    // A kept value whose value in the file another program changed since it was kept.
    bool fileChangedUnder(int unit, rules::Field which) const;
    // Undoes or redoes a step of the undo history, and says in the status bar what it changed:
    // the unit may be on no page shown.
    void undo();
    void redo();
    // Runs change, whose values go in unit by unit, as one change: what follows a change (the
    // journal, the modified mark) comes once at its end.
    void inOneChange(const std::function<void()>& change);

  signals:
    // A unit's kept values may have changed.
    void unitChanged(int unit);
    // Every value was replaced by another file's.
    void replaced();
    void modifiedChanged(bool modified);
    // How many values are kept and not saved, when that number changed.
    void unsavedCountChanged(int count);
    // Something the user should know, for the status bar.
    void notice(const QString& text);

  private:
    friend class ValueStepsCommand;

    // Puts the steps' values, before or after, into the unit and tells everyone; the undo
    // history's one way in.
    void apply(int unit, const std::vector<ValueStep>& steps, ValueState ValueStep::*state);
    const std::string* overwrittenSince(int unit, rules::Field which, int saves) const;
    void push(QUndoCommand* step);
    void revert(const std::vector<std::pair<int, rules::Field>>& values, const QString& text);
    // "Undone: Set Atreides/Windtrap cost, 555 back to 300", for what applied_ holds.
    QString describeApplied(bool undone, const QUndoCommand* step) const;
    // The value's state now.
    ValueState stateOf(int unit, rules::Field which) const;
    // A step from the value's state now to value.
    ValueStep stepTo(int unit, rules::Field which, std::string value) const;
    void afterChange();
    // After a load or an open: the file edited is followed, its journal brought back.
    void tookInFile();
    // Tells the user, at once or with the other notices of a load under way.
    void say(const QString& text);
    void bringBackJournal();
    // The file edited is now values().file(): its journal is named and the watch moves to it.
    void followFile();
    void takeFileChanges();
    // Before a save: what it is about to write over, by value.
    std::vector<std::pair<std::pair<int, rules::Field>, std::string>> aboutToOverwrite() const;
    void saved(const rules::SaveReport& report,
               std::vector<std::pair<std::pair<int, rules::Field>, std::string>> overwritten);
    EditedFile file_;
    QUndoStack* undo_;
    SettledFileWatch* watch_;
    Baseline* baseline_;
    std::optional<Journal> journal_;  // of the file edited; none without one
    bool modified_ = false;
    int unsavedCount_ = 0;
    int oneChange_ = 0;  // depth of inOneChange
    std::optional<QStringList> gathered_;  // while a load is taken in
    // Kept values over which another program changed the file since they were kept.
    std::set<std::pair<int, rules::Field>> changedUnder_;
    // By value: what the file held before each save of ours wrote over it, with that save's
    // number, for the undo history's "as in the file".
    std::map<std::pair<int, rules::Field>, std::vector<std::pair<int, std::string>>> overwritten_;
    int saves_ = 0;
    // What the undo or redo under way changed, value by value.
    struct Applied {
        int unit;
        rules::Field which;
        std::string from;
        std::string to;
    };
    std::vector<Applied> applied_;
    bool journalTrouble_ = false;  // the last write of the journal failed
};

}  // namespace app
