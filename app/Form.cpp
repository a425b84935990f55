/*
 * Loads a form file into a main window and then settles it: finishLoading calls loaded() on every
 * Loadable among the descendants and only then sizes the window. It does not run OnCreate, which
 * waits for a call of doCreate.
 */
#include "Form.h"

#include "forms/Forms.h"

#include <QMenuBar>
#include <QVariant>

namespace app {

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), clientArea_(new QWidget(this)) {
    clientArea_->setObjectName(QString());
    setCentralWidget(clientArea_);
}

void TForm::setBorderless(bool borderless) {
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void TForm::loadFrom(const QString& path) {
    forms::loadForm(this, path);
    finishLoading();
}

void TForm::finishLoading() {
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* loadable = dynamic_cast<Loadable*>(child)) {
            loadable->loaded();
        }
    }
    // The client size leaves out the menu bar: a client height of 400 under a menu 20 high resizes
    // the window to 420. Without both sizes the window keeps its own.
    if (clientWidth_ > 0 && clientHeight_ > 0) {
        const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        resize(clientWidth_, clientHeight_ + menuHeight);
    }
}

void TForm::doCreate() {
    if (OnCreate) {
        OnCreate(this);
    }
}

}  // namespace app
