// Watches a file, and its folder for a save that replaces the file by a rename, and says once
// that it changed when the changes have been quiet for a moment: other programs write in
// several steps, and a replace by rename announces itself twice.
#pragma once

#include <QObject>

#include <chrono>
#include <filesystem>

class QFileSystemWatcher;
class QTimer;

namespace app {

class SettledFileWatch : public QObject {
    Q_OBJECT
  public:
    SettledFileWatch(std::chrono::milliseconds quiet, QObject* parent);

    // Watches file from now on, and nothing else; an empty path: nothing.
    void watch(const std::filesystem::path& file);

  signals:
    // The file, or what its folder holds, changed, and has been quiet since.
    void changed();

  private:
    void settled();

    QFileSystemWatcher* watcher_;
    QTimer* quiet_;
    std::filesystem::path file_;
};

}  // namespace app
