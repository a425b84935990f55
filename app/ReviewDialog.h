// Edit > Review changes: every value kept here and not saved, with what the file holds, what
// is kept and what the baseline holds when there is one, a value the file changed since it was
// kept flagged; each can be reverted, and the whole saved from here.
#pragma once

#include <QDialog>

#include <functional>

class QTreeWidget;

namespace app {

class Document;

class ReviewDialog : public QDialog {
    Q_OBJECT
  public:
    enum Column {
        UnitColumn,
        ValueColumn,
        InFileColumn,
        KeptColumn,
        BaselineColumn,  // hidden without a baseline
        NoteColumn,
        RevertColumn
    };
    // save: what Save does (the main window's save, with its boxes).
    ReviewDialog(Document& document, std::function<void()> save, QWidget* parent);

  private:
    void fill();

    Document& document_;
    QTreeWidget* view_;
    bool fillPending_ = false;
};

}  // namespace app
