// File > Import changes: what an import would change, before anything is changed. Each value
// with its text now and the imported one, a conflict marked (a value unsaved here that the
// import changes to another text); each value refused, with its reason and its line. Apply
// all, or all but the conflicts, is one step of the undo history; nothing is written to the
// rules file until a save.
#pragma once

#include "ChangesImport.h"

#include <QDialog>
#include <QString>

class QTreeWidget;

namespace app {

class Document;

class ImportDialog : public QDialog {
    Q_OBJECT
  public:
    // source names the imported file in the title and the undo step.
    ImportDialog(Document& document, ImportPreview preview, const QString& source, QWidget* parent);

  private:
    void fillChanges();
    void fillRefusals();
    void apply(bool conflictsToo);

    Document& document_;
    ImportPreview preview_;
    QTreeWidget* changes_;
    QTreeWidget* refusals_;
};

}  // namespace app
