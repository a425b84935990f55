// Where a benchmark of the editor starts it as the program starts: a temporary working folder
// holding the example rules file, with the user's state and settings folders inside it so that
// no journal or setting of the user's is read or left behind. Needs KRVN_EXAMPLES.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace rules::bench {

class EditorFolder {
  public:
    EditorFolder() {
        const QString rules = dir_.filePath(QStringLiteral("Rules.txt"));
        QFile::copy(QStringLiteral(KRVN_EXAMPLES "/Rules.txt"), rules);
        QFile::setPermissions(rules, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        QDir::setCurrent(dir_.path());
    }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

}  // namespace rules::bench
