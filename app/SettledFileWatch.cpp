#include "SettledFileWatch.h"

#include "PathText.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace app {

SettledFileWatch::SettledFileWatch(std::chrono::milliseconds quiet, QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), quiet_(new QTimer(this)) {
    quiet_->setSingleShot(true);
    quiet_->setInterval(quiet);
    connect(quiet_, &QTimer::timeout, this, &SettledFileWatch::settled);
    connect(watcher_, &QFileSystemWatcher::fileChanged, quiet_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, quiet_, qOverload<>(&QTimer::start));
}

void SettledFileWatch::watch(const std::filesystem::path& file) {
    file_ = file;
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    if (!watcher_->directories().isEmpty()) {
        watcher_->removePaths(watcher_->directories());
    }
    if (file.empty()) {
        return;
    }
    // The folder too: a save by rename replaces the file the watch was on.
    const QFileInfo info(toQString(file));
    watcher_->addPath(info.absolutePath());
    if (info.exists()) {
        watcher_->addPath(info.absoluteFilePath());
    }
}

void SettledFileWatch::settled() {
    // A file replaced by a rename is another file: the watch goes on with the new one.
    const QFileInfo info(toQString(file_));
    if (info.exists() && !watcher_->files().contains(info.absoluteFilePath())) {
        watcher_->addPath(info.absoluteFilePath());
    }
    emit changed();
}

}  // namespace app
