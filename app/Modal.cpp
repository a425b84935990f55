#include "Modal.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace app {

namespace {
Modal* installed = nullptr;
}

void Modal::ErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Modal::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

Modal& Modal::Current() {
    static Modal real;
    return installed ? *installed : real;
}

void Modal::Install(Modal* modal) {
    installed = modal;
}

}  // namespace app
