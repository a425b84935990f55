// Everything that would block or leave the program: the error box and the shell's "open".
// Tests install their own Modal to read what would have been shown instead of showing it.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace app {

class Modal {
  public:
    virtual ~Modal() = default;

    // A critical message box with an error icon; returns once the user has closed it.
    virtual void errorBox(const QString& caption, const QString& text);
    // Asks the desktop to open url (a web page or a "mailto:" link); the outcome is not used.
    virtual void openUrl(const QUrl& url);

    // The one in use: the installed one, else the real dialogs.
    static Modal& current();
    // Installs modal (not owned) in place of the real dialogs; nullptr brings them back.
    static void install(Modal* modal);
};

}  // namespace app
