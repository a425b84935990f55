#include "Look.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleFactory>

namespace startup {

namespace {

#ifdef Q_OS_WIN
constexpr char kPlatform[] = "QT_QPA_PLATFORM";
bool platformSet = false;
#endif

}  // namespace

void leaveSystemLookAside() {
#ifdef Q_OS_WIN
    // Windows' own theme then gives no palette and no fonts: not for the application, nor for
    // the classes it names (QMessageBox, QTipLabel, QMenu, ...), now or when the user's
    // settings change.
    QGuiApplication::setDesktopSettingsAware(false);
    // A platform named on the command line wins over this one anyway.
    if (!qEnvironmentVariableIsSet(kPlatform)) {
        qputenv(kPlatform, "windows:fontengine=freetype");
        platformSet = true;
    }
#endif
}

void useOwnLook() {
#ifdef Q_OS_WIN
    // Read by now: the programs the editor starts (a browser, a mail program) get the
    // environment it was given.
    if (platformSet) {
        qunsetenv(kPlatform);
        platformSet = false;
    }
    // The platform still names its own style first; another one named on the command line
    // (-style windows) stays.
    if (QApplication::style()->name().compare(QStringLiteral("windowsvista"),
                                              Qt::CaseInsensitive) == 0) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Linux asks for "Sans Serif" at 9 points, which only the carried face answers there, and
    // its fontconfig hints slightly, vertically only; every window's fonts inherit that.
    QFont font(QStringLiteral("DejaVu LGC Sans"), 9);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
#endif
}

}  // namespace startup
