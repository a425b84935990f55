// The rules files opened last, newest first, kept between runs in the user's settings.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

namespace RecentFiles {

inline constexpr int kKept = 8;

QStringList list();
// Puts file first, dropping an older entry of it and the ones past kKept.
void add(const QString& file);

}  // namespace RecentFiles

}  // namespace app
