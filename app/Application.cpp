#include "Application.h"

#include "ErrorBox.h"

namespace app {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::SetTitle(const QString& title) {
    SetApplicationTitle(title);
    setApplicationName(title);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Handlers bound from the form files are already guarded; this catches the rest (a
    // throwing slot connected in code, say) before it unwinds through Qt's event code.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

}  // namespace app
