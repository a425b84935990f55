// File > Export changes... and Import changes...: the edited values out to a CSV file of
// changes, and changes in from one or from another rules file, through a preview.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace app {

class Document;

class ChangesFiles : public QObject {
    Q_OBJECT
  public:
    // Puts the two commands into fileMenu before before. keepTyping takes in what is typed but
    // not set yet, as a save does; notice says what was done, in the status bar.
    ChangesFiles(Document& document, QMenu* fileMenu, QAction* before, QWidget* window,
                 std::function<void()> keepTyping, std::function<void(const QString&)> notice);

    void exportChanges();
    // Reads the file chosen and shows the preview, window-modal; the values change only when
    // the user applies it.
    void importChanges();

  private:
    Document& document_;
    QWidget* window_;
    std::function<void()> keepTyping_;
    std::function<void(const QString&)> notice_;
};

}  // namespace app
