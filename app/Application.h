// The application object: a QApplication that catches what escapes event delivery and shows
// it in the error box, so one failing handler never ends the program.
#pragma once

#include <QApplication>

namespace app {

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);

    // Sets the title used as caption of every message box.
    void setTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
