// The editing group of one faction page: the clicked unit's caption as the group's title, a
// field for each of its values, and what "Set", "Reset" and "Default" do with them.
#pragma once

#include "rules/Rules.h"

#include <QObject>
#include <QString>

class QEvent;
class QGroupBox;
class QLineEdit;

namespace app {

class Document;

class FactionPage : public QObject {
    Q_OBJECT
  public:
    // fields: the page's edit of each value; a value without one (null) is left as it is.
    FactionPage(Document& document, const rules::Faction& faction, QGroupBox* group,
                const rules::PerField<QLineEdit*>& fields);

    // Shows the page's loaded unit whose name, less its faction letter, is caption; when
    // there is none the title still changes and the page is left without a selection.
    void ShowUnit(const QString& caption);
    // Keeps the fields' texts as the unit's values. Throws, changing nothing, when a field holds
    // text that the rules file cannot take back as it stands, or the page shows a unit whose
    // section the file lacks.
    void Set();
    // Set, when a field holds typing not kept yet: what a save must not leave out.
    void keepTyping();
    // Shows the kept values again, dropping what was typed since.
    void Reset();
    // Restores the values read from the file, in the document and in the fields.
    void Default();
    // Back to how the page starts: no selected unit, the form file's title, empty fields.
    void clear();

    // The catalogue index of the unit the fields belong to; -1 for none.
    int SelectedUnit() const { return selectedUnit_; }

  signals:
    // Something the user should know, for the status bar.
    void notice(const QString& text);
    // The fields now show the unit's values.
    void unitShown(int unit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showValues(const rules::TUnit& unit);
    void clearFields();
    void showWhetherEditable();
    // A field whose text is not its unit's kept value looks different, so that nobody takes
    // typing for a value a save would write.
    void markTyping();
    // Each field's tooltip: why it cannot be edited, or its marks, and the baseline's value.
    void showTips();
    // The document changed a unit's values: the fields follow when they show that unit, but
    // typing not kept stays.
    void followChange(int unit);
    // "Atreides/Factory cost: typed 1777, not kept", for typing about to be dropped; empty
    // when there is none.
    QString typingDropped() const;
    static bool isTyped(const QLineEdit* field);
    bool anyTyped() const;

    Document& document_;
    const rules::Faction& faction_;
    QGroupBox* group_;
    rules::PerField<QLineEdit*> fields_;
    QString title_;  // the group's title before any unit was shown
    int selectedUnit_ = -1;
    // The catalogued unit the title names when the file has no section for it; -1 otherwise.
    int missingUnit_ = -1;
};

}  // namespace app
