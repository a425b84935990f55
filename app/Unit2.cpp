#include "Unit2.h"

#include "Modal.h"

namespace app {

TForm2::TForm2(QWidget* parent) : TForm(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form2"));
    LoadFrom(QStringLiteral(":/forms/Unit2"));
    DoCreate();
}

void TForm2::Button1Click(QObject*) {
    hide();
}

void TForm2::Label3Click(QObject*) {
    Modal::Current().OpenUrl(MakerMail);
}

}  // namespace app
