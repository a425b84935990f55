/*
 * Fills a small dialog from a form resource, hides it when its button is clicked or Escape or
 * Enter is pressed, and opens a mail link from a label.
 */
#include "Unit2.h"

#include "Modal.h"

#include <QKeyEvent>
#include <QPushButton>

namespace app {

TForm2::TForm2(QWidget* parent) : stdcontrols::TForm(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("Form2"));
    loadFrom(QStringLiteral(":/forms/Unit2"));
    doCreate();
}

void TForm2::Button1Click(QObject*) {
    hide();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The button's bound handler, so that the key does what a click does.
            if (auto* close = findChild<QPushButton*>(QStringLiteral("Button1"))) {
                close->click();
                return;
            }
            // Without that button the key goes on to the base class, like the keys not named here.
            break;
        default:
            break;
    }
    stdcontrols::TForm::keyPressEvent(event);
}

void TForm2::Label3Click(QObject*) {
    openLink(kMakerMail);
}

}  // namespace app
