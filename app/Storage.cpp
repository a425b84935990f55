#include "Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace app::storage {

namespace {

constexpr char kMarker[] = "krvn-ie.ini";

QString dataFolder() {
    return portableFolder() + QStringLiteral("/krvn-ie-data");
}

}  // namespace

QString portableFolder() {
    static const QString folder = [] {
        const QString program = QCoreApplication::applicationDirPath();
        return QFileInfo(program + u'/' + QLatin1String(kMarker)).isFile() ? program : QString();
    }();
    return folder;
}

QString settingsFile() {
    if (!portableFolder().isEmpty()) {
        return portableFolder() + u'/' + QLatin1String(kMarker);
    }
    // Named by the configuration folder each time, so that a test can move it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/krvn-ie/") + QLatin1String(kMarker);
}

QString journalFolder() {
    if (!portableFolder().isEmpty()) {
        return dataFolder() + QStringLiteral("/journal");
    }
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/journal");
#else
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/krvn-ie");
#endif
}

void keepToolkitSettingsBeside() {
    // Qt's file dialog keeps its last folder in the settings of the organisation "QtProject",
    // always in the native format. On Windows that is the registry, and the editor uses the
    // system's dialogs instead (WindowsFileDialogs.h); elsewhere it is a file, which can go here.
    if (!portableFolder().isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dataFolder());
    }
}

}  // namespace app::storage
