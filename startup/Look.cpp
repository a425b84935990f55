#include "Look.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleFactory>

namespace startup {

void leaveSystemLookAside() {
#ifdef Q_OS_WIN
    // Windows' own theme then gives no palette and no fonts: not for the application, nor for
    // the classes it names (QMessageBox, QTipLabel, QMenu, ...), now or when the user's
    // settings change.
    QGuiApplication::setDesktopSettingsAware(false);
#endif
}

void useOwnLook() {
#ifdef Q_OS_WIN
    // The platform still names its own style first; another one named on the command line
    // (-style windows) stays.
    if (QApplication::style()->name().compare(QStringLiteral("windowsvista"),
                                              Qt::CaseInsensitive) == 0) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Linux asks for "Sans Serif" at 9 points, which only the carried face answers there.
    QApplication::setFont(QFont(QStringLiteral("DejaVu LGC Sans"), 9));
#endif
}

}  // namespace startup
