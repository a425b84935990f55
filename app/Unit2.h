// The About box: the program's picture, name, version and the maker's notice line, whose
// click starts a mail to the maker.
#pragma once

#include "stdcontrols/Form.h"

#include <QUrl>

namespace app {

inline const QUrl kMakerMail{QStringLiteral("mailto:krvn-ie@korvane.example")};

class TForm2 : public stdcontrols::TForm {
    Q_OBJECT
  public:
    // A dialog window of parent's, hidden until shown: it stays in front of parent and goes
    // with it. Throws forms::FormError when the form file cannot be loaded.
    explicit TForm2(QWidget* parent = nullptr);

    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Label3Click(QObject* Sender);

  protected:
    // Escape and Enter are "Close", as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace app
