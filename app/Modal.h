// Everything that would block or leave the program: message boxes, the file dialog and the
// shell's "open". Tests install their own Modal to read what would have been shown, and to
// answer what would have been asked, instead of showing it.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QWidget;

namespace app {

class Modal {
  public:
    virtual ~Modal() = default;

    // A critical message box with an error icon, detail (when not empty) below its text;
    // returns once the user has closed it.
    virtual void errorBox(const QString& caption, const QString& text, const QString& detail);
    // A message box with a warning icon whose text can be selected and copied.
    virtual void warningBox(const QString& caption, const QString& text);
    // A question with a button that does what yes names and one that does nothing, which is
    // the default; true for yes.
    virtual bool question(const QString& caption, const QString& text, const QString& detail,
                          const QString& yes);
    // A question answered by one of choices, each a button, or by Cancel, the default: the
    // index of the choice, or -1.
    virtual int choose(const QString& caption, const QString& text, const QStringList& choices);
    // Asks the desktop to open url (a web page or a "mailto:" link); false when it could not.
    virtual bool openUrl(const QUrl& url);
    // A file dialog to choose an existing file, starting in folder; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);

    // A file dialog to choose where to write a file, starting at file; empty when cancelled.
    // The dialog asks before it names an existing file.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& file,
                                 const QString& filter);

    // The one in use: the installed one, else the real dialogs.
    static Modal& current();
    // Installs modal (not owned) in place of the real dialogs; nullptr brings them back.
    static void install(Modal* modal);
};

// The message box that the real errorBox (icon Critical) and warningBox (icon Warning) show,
// built but not shown: its text can be selected, and it is wide enough for the frame to show
// the whole caption.
std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, const QString& detail,
                                        QWidget* parent);

// The file dialog the real openFileName (mode AcceptOpen) and saveFileName show, built but not
// shown, starting at start (a folder, or a file to select): Qt's own dialog, where the desktop
// has none, widens its size, type and date columns to their texts once the folder is read,
// and opens large enough for them.
std::unique_ptr<QFileDialog> fileDialog(QFileDialog::AcceptMode mode, QWidget* parent,
                                        const QString& caption, const QString& start,
                                        const QString& filter);

// Asks the desktop to open url; when it cannot, says so in a box that shows the address to
// copy (the mail address of a "mailto:" link).
void openLink(const QUrl& url);

}  // namespace app
