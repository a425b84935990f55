/*
 * Runs the export and import commands of a menu, from the user's choices to the notice at the end.
 * Both first call keepTyping_, so that text still being typed counts as a value, and both end
 * quietly when the user cancels a dialog. Export writes its file before it returns, while import
 * only opens a preview and leaves the rest to that dialog. File errors leave both as exceptions,
 * which is why the actions call them through guarded.
 */
#include "ChangesFiles.h"

#include "Baseline.h"
#include "ChangesExport.h"
#include "ChangesImport.h"
#include "Document.h"
#include "ErrorBox.h"
#include "ImportDialog.h"
#include "Modal.h"
#include "PathText.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <stdexcept>

namespace app {

namespace {

QString valuesCount(std::size_t count) {
    return count == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(count);
}

}  // namespace

ChangesFiles::ChangesFiles(Document& document, QMenu* fileMenu, QAction* before, QWidget* window,
                           std::function<void()> keepTyping,
                           std::function<void(const QString&)> notice)
    : QObject(window),
      document_(document),
      window_(window),
      keepTyping_(std::move(keepTyping)),
      notice_(std::move(notice)) {
    // The menu is the parent of both actions and deletes them. The connections have this object as
    // context, so they end with it even if the actions live on.
    auto* exportAction = new QAction(QStringLiteral("&Export changes..."), fileMenu);
    exportAction->setObjectName(QStringLiteral("Exportchanges1"));
    auto* importAction = new QAction(QStringLiteral("&Import changes..."), fileMenu);
    importAction->setObjectName(QStringLiteral("Importchanges1"));
    fileMenu->insertActions(before, {exportAction, importAction});
    connect(exportAction, &QAction::triggered, this,
            [this] { guarded([this] { exportChanges(); }); });
    connect(importAction, &QAction::triggered, this,
            [this] { guarded([this] { importChanges(); }); });
}

void ChangesFiles::exportChanges() {
    keepTyping_();
    const rules::RulesDocument& values = document_.values();
    std::vector<rules::ValueChange> exported = valuesToExport(values);
    const Baseline& baseline = document_.baseline();
    if (baseline.isOpen()) {
        std::vector<rules::ValueChange> differing = valuesToExport(values, &baseline.values());
        // The answer is the button's place in the list: 0 for the unsaved values, 1 for the
        // differences, below 0 for no choice. Both lists are built beforehand because the labels
        // show their sizes.
        const int chosen = Modal::current().choose(
            QStringLiteral("Export changes"),
            QStringLiteral("Export the values not saved, or every value that differs from the "
                           "baseline %1?")
                .arg(toReadableText(baseline.file().filename())),
            {QStringLiteral("&Unsaved values (%1)").arg(exported.size()),
             QStringLiteral("&Differences from the baseline (%1)").arg(differing.size())});
        if (chosen < 0) {
            return;
        }
        if (chosen == 1) {
            // Tested apart from the check below, whose notice speaks of unsaved values and would
            // be wrong for this choice.
            if (differing.empty()) {
                notice_(QStringLiteral("No value differs from the baseline"));
                return;
            }
            exported = std::move(differing);
        }
    }
    if (exported.empty()) {
        notice_(QStringLiteral("No unsaved values to export"));
        return;
    }
    const QString chosen =
        Modal::current().saveFileName(window_, QStringLiteral("Export changes"),
                                      toQString(document_.file().folder() / "changes.csv"),
                                      QStringLiteral("CSV files (*.csv *.CSV);;All files (*)"));
    if (chosen.isEmpty()) {
        return;
    }
    // Raises on failure, so the notice after it appears only once the file is in place.
    writeChangesFile(toPath(chosen), values, exported);
    notice_(QStringLiteral("Exported %1 to %2")
                .arg(valuesCount(exported.size()), QFileInfo(chosen).fileName()));
}

void ChangesFiles::importChanges() {
    keepTyping_();
    const QString chosen = Modal::current().openFileName(
        window_, QStringLiteral("Import changes"), toQString(document_.file().folder()),
        QStringLiteral("Changes or rules files (*.csv *.CSV *.txt *.TXT);;All files (*)"));
    if (chosen.isEmpty()) {
        return;
    }
    const QString name = QFileInfo(chosen).fileName();
    ImportPreview found;
    try {
        found = previewImport(toPath(chosen), document_.values());
    } catch (const rules::EInOutError& e) {
        // The error alone ("Not a plain file") would seem to be about the rules file edited.
        throw std::runtime_error(toReadableText(toPath(chosen)).toStdString() + ": " + e.what());
    }
    // On the heap because open returns at once and the dialog outlives this call; WA_DeleteOnClose
    // frees it. For the same reason the lambda holds its own copy of name.
    auto* preview = new ImportDialog(document_, std::move(found), name, window_);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    connect(preview, &QDialog::accepted, this,
            [this, name] { notice_(QStringLiteral("Imported changes from %1").arg(name)); });
    preview->open();
}

}  // namespace app
