#include "Application.h"

#include "ErrorBox.h"

namespace app {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::setTitle(const QString& title) {
    setApplicationTitle(title);
    setApplicationName(title);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // The last backstop: handlers bound from the form files run through the handler guard,
    // so only code connected by hand (none throws today) could reach this.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

}  // namespace app
