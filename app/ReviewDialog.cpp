/*
 * Shows a document's changed values as rows of a table that is rebuilt whole, never patched. The
 * constructor sets up the widgets, ties the signals of the document and its baseline to a queued
 * fill(), and calls fill() once directly. A Revert button changes only the document; the table
 * follows at the next fill().
 */
#include "ReviewDialog.h"

#include "Baseline.h"
#include "Document.h"
#include "ErrorBox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace app {

namespace {

// Latin-1 turns each byte into one character. The size is passed because a string_view need not
// end in a null.
QString fromRules(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

ReviewDialog::ReviewDialog(Document& document, std::function<void()> save, QWidget* parent)
    : QDialog(parent), document_(document), view_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ReviewDialog"));
    setWindowTitle(QStringLiteral("Review changes"));
    view_->setObjectName(QStringLiteral("ReviewView"));
    view_->setRootIsDecorated(false);
    // One label for each Column, in the enum's order; they also create the columns, which must
    // exist before NoteColumn gets its resize mode.
    view_->setHeaderLabels({QStringLiteral("Unit"), QStringLiteral("Value"),
                            QStringLiteral("In the file"), QStringLiteral("Kept here"),
                            QStringLiteral("Baseline"), QStringLiteral("Note"), QString()});
    // Spare width goes to the note, so the Revert buttons in the last column stay their size.
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionResizeMode(NoteColumn, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* saveButton =
        buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("ReviewSave"));
    buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(buttons);
    // Nothing here closes the dialog after a save: the button box's accepted signal is left
    // unconnected. The lambda keeps its own copy of save, as the parameter ends with the
    // constructor.
    connect(saveButton, &QPushButton::clicked, this, [save] { guarded(save); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The list is the document's unsaved values as they are now; made anew once the change
    // is done with, since a row's own Revert button may be what changed them.
    const auto refill = [this] {
        // Three signals in a row, say, queue one fill(): the first sets the flag and the others
        // find it set.
        if (!fillPending_) {
            fillPending_ = true;
            QMetaObject::invokeMethod(this, &ReviewDialog::fill, Qt::QueuedConnection);
        }
    };
    connect(&document, &Document::unitChanged, this, refill);
    connect(&document, &Document::unsavedCountChanged, this, refill);
    connect(&document.baseline(), &Baseline::changed, this, refill);
    resize(640, 360);
    fill();
}

void ReviewDialog::fill() {
    // Reset before the rows are read, so that a change signalled from here on queues another
    // fill().
    fillPending_ = false;
    view_->clear();
    const rules::RulesDocument& values = document_.values();
    for (const rules::ValueChange& change : values.changedValues()) {
        const std::string& inFile = rules::valueOf(values.inFile(change.unit), change.which);
        auto* row = new QTreeWidgetItem(
            view_, {QString::fromStdString(rules::qualifiedName(change.unit)),
                    fromRules(rules::fieldInfo(change.which).label), fromRules(inFile),
                    fromRules(rules::valueOf(values.current(change.unit), change.which)),
                    fromRules(document_.baseline().value(change.unit, change.which).value_or("")),
                    document_.fileChangedUnder(change.unit, change.which)
                        ? QStringLiteral("the file now says %1").arg(fromRules(inFile))
                        : QString()});
        auto* revert = new QPushButton(QStringLiteral("Revert"), view_);
        revert->setObjectName(QStringLiteral("ReviewRevert"));
        // Copied for the lambda, which runs long after change has gone out of scope.
        const int unit = change.unit;
        const rules::Field which = change.which;
        connect(revert, &QPushButton::clicked, this,
                [this, unit, which] { document_.revertValue(unit, which); });
        // The row is already in view_, as an item widget requires; the view owns the button from
        // here.
        view_->setItemWidget(row, RevertColumn, revert);
    }
    // Decided at each fill, since a baseline may come or go while the dialog is open.
    view_->setColumnHidden(BaselineColumn, !document_.baseline().isOpen());
    for (int column = 0; column < view_->columnCount(); ++column) {
        view_->resizeColumnToContents(column);
    }
}

}  // namespace app
