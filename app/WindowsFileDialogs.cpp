#include "WindowsFileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <string>
#include <vector>

#include <windows.h>

#include <commdlg.h>

namespace app::windows {

namespace {

// The filter as the dialog takes it: each entry's name and its patterns, separated by ";",
// every string ended by a null character and the list by one more.
std::wstring filterList(const QString& filter) {
    std::wstring list;
    for (const QString& entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const qsizetype open = entry.lastIndexOf(u'(');
        const qsizetype close = entry.lastIndexOf(u')');
        const QString patterns =
            open >= 0 && close > open ? entry.mid(open + 1, close - open - 1) : entry;
        list += entry.toStdWString() + L'\0';
        list += patterns.simplified().replace(u' ', u';').toStdWString() + L'\0';
    }
    return list + L'\0';
}

QString choose(bool save, QWidget* parent, const QString& caption, const QString& folder,
               const QString& name, const QString& filter) {
    // Room for the longest path the system takes, \\?\ and all.
    std::vector<wchar_t> file(32768, L'\0');
    name.left(qsizetype(file.size()) - 1).toWCharArray(file.data());
    const std::wstring filters = filterList(filter);
    const std::wstring title = caption.toStdWString();
    const std::wstring start = QDir::toNativeSeparators(folder).toStdWString();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"txt";
    // Nor does the working folder move, nor the file go into the user's recent documents.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT | OFN_PATHMUSTEXIST |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? QDir::fromNativeSeparators(QString::fromWCharArray(file.data())) : QString();
}

}  // namespace

QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    return choose(false, parent, caption, folder, QString(), filter);
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& file,
                     const QString& filter) {
    const QFileInfo info(file);
    return info.isDir() ? choose(true, parent, caption, file, QString(), filter)
                        : choose(true, parent, caption, info.path(), info.fileName(), filter);
}

}  // namespace app::windows
