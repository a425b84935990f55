#include "Modal.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace app {

namespace {
Modal* installed = nullptr;
}

void Modal::errorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Modal::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

Modal& Modal::current() {
    static Modal real;
    return installed ? *installed : real;
}

void Modal::install(Modal* modal) {
    installed = modal;
}

}  // namespace app
