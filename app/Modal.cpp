#include "Modal.h"

#include "ErrorBox.h"
#include "startup/Fonts.h"
#ifdef Q_OS_WIN
#include "WindowsFileDialogs.h"
#endif

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QSpacerItem>

namespace app {

namespace {

Modal* installed = nullptr;

// The window manager draws the caption in a font of its own, often bold and larger than the
// program's, beside the window's icon and up to three buttons. Qt sizes a message box by its
// text and leaves the caption little room: a box with a short text was 165 pixels wide and
// showed "Korvane - Ini Editor" as "Kor... itor".
int captionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    constexpr int kIconAndButtons = 4 * 32 + 16;
    return QFontMetrics(font).horizontalAdvance(caption) + kIconAndButtons;
}

// Gives the activation back, once a box or dialog has closed, to the window that was active
// when it opened. A window manager does that itself; without one (an X server on its own, the
// offscreen platform) no window is active after the box, and the main window's shortcuts reach
// nothing: the first Ctrl+S after an error box did nothing until the window was clicked.
class ActivationBack {
  public:
    ActivationBack() : window_(QApplication::activeWindow()) {}
    ActivationBack(const ActivationBack&) = delete;
    ActivationBack& operator=(const ActivationBack&) = delete;
    ~ActivationBack() {
        if (window_ && window_->isVisible()) {
            window_->activateWindow();
        }
    }

    QWidget* window() const { return window_; }

  private:
    QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, const QString& detail,
                                        QWidget* parent) {
    // The text may hold a file name or the system's words in a script of their own.
    startup::useFontsFor(caption + text + detail);
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, parent);
    box->setInformativeText(detail);
    // So that a path or an address in the text can be copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The box lays itself out anew whenever its texts change; the strut comes last so that it
    // stays. It spans every column of the buttons' row and so adds no height.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(captionWidth(caption), 0, QSizePolicy::Fixed),
                      grid->rowCount() - 1, 0, 1, grid->columnCount());
    }
    return box;
}

void Modal::errorBox(const QString& caption, const QString& text, const QString& detail) {
    const ActivationBack back;
    messageBox(QMessageBox::Critical, caption, text, detail, back.window())->exec();
}

void Modal::warningBox(const QString& caption, const QString& text) {
    const ActivationBack back;
    messageBox(QMessageBox::Warning, caption, text, QString(), back.window())->exec();
}

bool Modal::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QString Modal::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) {
    // The dialog lists names from anywhere, and which scripts they use is known only there.
    startup::useSystemFonts();
    const ActivationBack back;
#ifdef Q_OS_WIN
    // The system's dialog needs the system's windows: not on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        return windows::openFileName(parent, caption, folder, filter);
    }
#endif
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Modal::saveFileName(QWidget* parent, const QString& caption, const QString& file,
                            const QString& filter) {
    startup::useSystemFonts();
    const ActivationBack back;
#ifdef Q_OS_WIN
    // The system's dialog needs the system's windows: not on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        return windows::saveFileName(parent, caption, file, filter);
    }
#endif
    return QFileDialog::getSaveFileName(parent, caption, file, filter);
}

Modal& Modal::current() {
    static Modal real;
    return installed ? *installed : real;
}

void Modal::install(Modal* modal) {
    installed = modal;
}

void openLink(const QUrl& url) {
    Modal& modal = Modal::current();
    if (modal.openUrl(url)) {
        return;
    }
    const QString address = url.scheme() == QLatin1String("mailto") ? url.path() : url.toString();
    modal.warningBox(applicationTitle(),
                     QStringLiteral("The desktop could not open this address:\n%1").arg(address));
}

}  // namespace app
