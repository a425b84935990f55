// Edit > Find unit: a line to type part of a unit's name in ("troop" for every trooper),
// completed from the names of every catalogued unit ("Harkonnen/Trooper"); Enter shows the
// unit chosen.
#pragma once

#include <QFrame>

class QLineEdit;

namespace app {

class FindUnitBox : public QFrame {
    Q_OBJECT
  public:
    explicit FindUnitBox(QWidget* window);

    // Shows the box over the top of the window, empty and with the focus.
    void open();

  signals:
    void unitChosen(int unit);

  private:
    void choose(const QString& name);

    QLineEdit* line_;
};

}  // namespace app
