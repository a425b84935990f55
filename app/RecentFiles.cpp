#include "RecentFiles.h"

#include <QSettings>
#include <QStandardPaths>

namespace app {

namespace {

constexpr char kKey[] = "recentFiles";

// Named by the configuration folder each time, so that a test can move it.
QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/krvn-ie/krvn-ie.ini");
}

}  // namespace

namespace RecentFiles {

QStringList list() {
    return QSettings(settingsFile(), QSettings::IniFormat)
        .value(QLatin1String(kKey))
        .toStringList();
}

void add(const QString& file) {
    QStringList files = list();
    if (files.value(0) == file) {
        return;  // the usual start on the same file writes nothing
    }
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kKept) {
        files.removeLast();
    }
    QSettings(settingsFile(), QSettings::IniFormat).setValue(QLatin1String(kKey), files);
}

}  // namespace RecentFiles

}  // namespace app
