#include "Modal.h"

#include "ErrorBox.h"
#include "startup/Fonts.h"
#ifdef Q_OS_WIN
#include "WindowsFileDialogs.h"
#endif

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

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
    ActivationBack() : window_(QApplication::activeWindow()) {
        // A box at start comes before the window manager made the new window active: it goes
        // over the main window all the same, not in the middle of the screen.
        if (!window_) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && qobject_cast<QMainWindow*>(top)) {
                    window_ = top;
                }
            }
        }
    }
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

bool Modal::question(const QString& caption, const QString& text, const QString& detail,
                     const QString& yes) {
    const ActivationBack back;
    const std::unique_ptr<QMessageBox> box =
        messageBox(QMessageBox::Question, caption, text, detail, back.window());
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton* doIt = box->addButton(yes, QMessageBox::AcceptRole);
    box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    box->exec();
    return box->clickedButton() == doIt;
}

int Modal::choose(const QString& caption, const QString& text, const QStringList& choices) {
    const ActivationBack back;
    const std::unique_ptr<QMessageBox> box =
        messageBox(QMessageBox::Question, caption, text, QString(), back.window());
    box->setStandardButtons(QMessageBox::NoButton);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons.append(box->addButton(choice, QMessageBox::AcceptRole));
    }
    box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    box->exec();
    return int(buttons.indexOf(box->clickedButton()));
}

bool Modal::openUrl(const QUrl& url) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // The shell's answer says whether a program took the address.
    return QDesktopServices::openUrl(url);
#else
    // Qt only starts xdg-open and never hears whether it found a program for the address; its
    // exit status says so. It hands the address on and ends at once, or, with a program that
    // stays in front, lives on: that is taken as opened.
    constexpr int kOpenerStart = 2000;  // ms
    constexpr int kOpenerAnswer = 3000;
    auto* opener = new QProcess(qApp);
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->start();
    if (!opener->waitForStarted(kOpenerStart)) {
        opener->deleteLater();
        return false;
    }
    if (!opener->waitForFinished(kOpenerAnswer)) {
        return true;
    }
    return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
#endif
}

std::unique_ptr<QFileDialog> fileDialog(QFileDialog::AcceptMode mode, QWidget* parent,
                                        const QString& caption, const QString& start,
                                        const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, caption, start, filter);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!view || !model) {
        return dialog;  // the desktop's own dialog
    }
    // Qt's own dialog gives the columns after the name fixed widths, which cut a size, a type
    // or a date short ("15....KiB", "pla...ent"); they take their texts' width as each folder
    // is read.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
        for (int column = 1; column < view->model()->columnCount(view->rootIndex()); ++column) {
            view->resizeColumnToContents(column);
        }
    });
    const QFontMetrics metrics(dialog->font());
    QSize size(metrics.averageCharWidth() * 120, metrics.lineSpacing() * 30);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    dialog->resize(size.expandedTo(dialog->sizeHint()));
    return dialog;
}

namespace {

QString chosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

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
    return chosenFile(*fileDialog(QFileDialog::AcceptOpen, parent, caption, folder, filter));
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
    return chosenFile(*fileDialog(QFileDialog::AcceptSave, parent, caption, file, filter));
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
