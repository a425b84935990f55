// The About box: the program's picture, name, version and the maker's notice line, whose
// click starts a mail to the maker.
#pragma once

#include "Form.h"

#include <QUrl>

namespace app {

inline const QUrl kMakerMail{QStringLiteral("mailto:krvn-ie@korvane.example")};

class TForm2 : public TForm {
    Q_OBJECT
  public:
    // A window of its own, hidden until shown; throws forms::FormError when the form file
    // cannot be loaded.
    explicit TForm2(QWidget* parent = nullptr);

    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Label3Click(QObject* Sender);
};

}  // namespace app
