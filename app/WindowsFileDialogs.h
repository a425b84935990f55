// The system's own file dialogs, on Windows. Qt's file dialog keeps the folder it showed last
// in the registry (HKCU\Software\QtProject) whatever QSettings is told, which the portable form
// must not write and an uninstall could not take back; these keep nothing of the program's.
#pragma once

#include <QString>

class QWidget;

namespace app::windows {

// As Modal::openFileName and Modal::saveFileName: the chosen file with "/" between its parts,
// or empty when cancelled. filter is in Qt's form ("Rules files (*.txt);;All files (*)").
QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);
QString saveFileName(QWidget* parent, const QString& caption, const QString& file,
                     const QString& filter);

}  // namespace app::windows
