#include "Unit2.h"

#include "Modal.h"

namespace app {

TForm2::TForm2(QWidget* parent) : TForm(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form2"));
    loadFrom(QStringLiteral(":/forms/Unit2"));
    doCreate();
}

void TForm2::Button1Click(QObject*) {
    hide();
}

void TForm2::Label3Click(QObject*) {
    Modal::current().openUrl(kMakerMail);
}

}  // namespace app
