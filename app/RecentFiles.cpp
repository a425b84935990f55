#include "RecentFiles.h"

#include "PathText.h"
#include "Storage.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <system_error>

namespace app {

namespace {

constexpr char kKey[] = "recentFiles";

// An entry as it is stored: the path's text, as earlier versions kept every entry, wherever
// that text gives the path's bytes back, so that such a version still reads those; else the
// bytes themselves (the settings file shows them as "@ByteArray(...)").
QVariant stored(const std::filesystem::path& file) {
    const QString text = QDir::fromNativeSeparators(toQString(file));
#ifndef Q_OS_WIN
    const QByteArray bytes = QByteArray::fromStdString(file.native());
    if (QFile::encodeName(text) != bytes) {
        return bytes;
    }
#endif
    return text;
}

std::filesystem::path fromStored(const QVariant& entry) {
#ifndef Q_OS_WIN
    if (entry.typeId() == QMetaType::QByteArray) {
        return std::filesystem::path(entry.toByteArray().toStdString()).lexically_normal();
    }
#endif
    // Text, as earlier versions kept every entry: a name that lost bytes on the way is found
    // again where no other name in its folder reads as it does.
    return toPath(entry.toString()).lexically_normal();
}

}  // namespace

namespace RecentFiles {

std::vector<std::filesystem::path> list() {
    const QVariant value =
        QSettings(storage::settingsFile(), QSettings::IniFormat).value(QLatin1String(kKey));
    // A list of one entry is read back as that entry alone.
    const bool many =
        value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
    std::vector<std::filesystem::path> files;
    for (const QVariant& entry : many ? value.toList() : QVariantList{value}) {
        if (!entry.toString().isEmpty()) {
            files.push_back(fromStored(entry));
        }
    }
    return files;
}

void add(const std::filesystem::path& file) {
    const std::filesystem::path absolute = absoluteOf(file);
    std::vector<std::filesystem::path> files = list();
    if (!files.empty() && files.front() == absolute) {
        return;  // the usual start on the same file writes nothing
    }
    files.erase(std::remove(files.begin(), files.end(), absolute), files.end());
    files.insert(files.begin(), absolute);
    files.resize(std::min(files.size(), std::size_t(kKept)));
    QVariantList entries;
    for (const std::filesystem::path& kept : files) {
        entries.append(stored(kept));
    }
    // One entry goes alone, as a list of one string always did: a list of one variant would be
    // written as a serialised blob.
    QSettings(storage::settingsFile(), QSettings::IniFormat)
        .setValue(QLatin1String(kKey), entries.size() == 1 ? entries.front() : QVariant(entries));
}

}  // namespace RecentFiles

}  // namespace app
