#include "Form.h"

#include "forms/Forms.h"

#include <QMenuBar>
#include <QVariant>

namespace app {

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), FClientArea(new QWidget(this)) {
    FClientArea->setObjectName(QString());
    setCentralWidget(FClientArea);
}

void TForm::SetBorderless(bool borderless) {
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void TForm::LoadFrom(const QString& path) {
    forms::loadForm(this, path);
    FinishLoading();
}

void TForm::FinishLoading() {
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* loadable = dynamic_cast<Loadable*>(child)) {
            loadable->Loaded();
        }
    }
    if (FClientWidth > 0 && FClientHeight > 0) {
        const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        resize(FClientWidth, FClientHeight + menuHeight);
    }
}

void TForm::DoCreate() {
    if (OnCreate) {
        OnCreate(this);
    }
}

}  // namespace app
