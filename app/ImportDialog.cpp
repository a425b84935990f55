/*
 * Shows the changes and refusals of an import and applies the changes the user accepts. The
 * constructor takes over the preview, derives the summary and the state of the buttons from it,
 * and fills both lists once. Nothing reaches the document until one of the two apply buttons is
 * clicked; apply then picks the edits from the same preview, not from the rows on show, and hands
 * them over in a single call. Cancel leaves the document as it was.
 */
#include "ImportDialog.h"

#include "Document.h"
#include "ErrorBox.h"
#include "ValueText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Latin-1 turns each byte of the value into one character, so no byte is lost before the text is
// escaped for display.
QString fromRules(std::string_view text) {
    return escapedValue(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

QString lineText(std::size_t line) {
    return line == 0 ? QString() : QString::number(line);
}

QString counted(std::size_t count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "2 changes, 1 of them in conflict with unsaved values here; no refusals.": what the lists
// below hold, with no word of a conflict where there is none.
QString summaryOf(std::size_t changes, std::size_t conflicts, std::size_t refusals) {
    const QString refused =
        refusals == 0 ? QStringLiteral("no refusals") : counted(refusals, "refusal", "refusals");
    if (changes == 0) {
        return QStringLiteral("No changes; %1.").arg(refused);
    }
    QString conflicting;
    // One conflict in one change also meets the next test, so it has to come first; otherwise the
    // summary would read "1 change, all in conflict with unsaved values here".
    if (conflicts == 1 && changes == 1) {
        conflicting = QStringLiteral(", in conflict with an unsaved value here");
    } else if (conflicts == changes) {
        conflicting = QStringLiteral(", all in conflict with unsaved values here");
    } else if (conflicts > 0) {
        conflicting =
            QStringLiteral(", %1 of them in conflict with unsaved values here").arg(conflicts);
    }
    return QStringLiteral("%1%2; %3.")
        .arg(counted(changes, "change", "changes"), conflicting, refused);
}

QTreeWidget* listView(const QString& name, const QStringList& headers, QWidget* parent) {
    auto* view = new QTreeWidget(parent);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(headers);
    return view;
}

// Each column as wide as its widest text and a little more, so that short numbers side by side
// ("2000", "3") read apart; the last one takes the room that is left.
void fitColumns(QTreeWidget* view) {
    // The widths are measured from the rows present, so this has to run after the list is filled.
    const int gap = view->fontMetrics().horizontalAdvance(QStringLiteral("MM"));
    for (int column = 0; column + 1 < view->columnCount(); ++column) {
        view->resizeColumnToContents(column);
        view->setColumnWidth(column, view->columnWidth(column) + gap);
    }
}

}  // namespace

ImportDialog::ImportDialog(Document& document, ImportPreview preview, const QString& source,
                           QWidget* parent)
    : QDialog(parent),
      document_(document),
      preview_(std::move(preview)),
      changes_(listView(QStringLiteral("ImportView"),
                        {QStringLiteral("Line"), QStringLiteral("Unit"), QStringLiteral("Value"),
                         QStringLiteral("Now"), QStringLiteral("New"), QStringLiteral("Note")},
                        this)),
      refusals_(listView(
          QStringLiteral("ImportRefusals"),
          {QStringLiteral("Line"), QStringLiteral("Refused"), QStringLiteral("Given")}, this)) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Import changes from %1").arg(source));
    // Reads preview_ and not the parameter, which has been moved from. Problems and refused values
    // are counted together, since both are rows of the lower list.
    auto* summary = new QLabel(summaryOf(preview_.changes.size(), preview_.conflicts(),
                                         preview_.refusals.size() + preview_.problems.size()),
                               this);
    summary->setObjectName(QStringLiteral("ImportSummary"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* all =
        buttons->addButton(QStringLiteral("&Apply all"), QDialogButtonBox::AcceptRole);
    all->setObjectName(QStringLiteral("ImportApplyAll"));
    all->setEnabled(!preview_.changes.empty());
    QPushButton* butConflicts = buttons->addButton(QStringLiteral("Apply all but &conflicts"),
                                                   QDialogButtonBox::AcceptRole);
    butConflicts->setObjectName(QStringLiteral("ImportApplyButConflicts"));
    // Offered only where it differs from the other button and leaves something to apply: with 1
    // conflict in 3 changes it is enabled and applies 2, with 0 conflicts it would equal "Apply
    // all", and with 3 it would apply nothing.
    butConflicts->setEnabled(preview_.conflicts() > 0 &&
                             preview_.conflicts() < preview_.changes.size());
    buttons->addButton(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(changes_, 2);
    layout->addWidget(new QLabel(QStringLiteral("Refused:"), this));
    layout->addWidget(refusals_, 1);
    layout->addWidget(buttons);
    // Both buttons have the accept role, so the box's accepted signal could not tell them apart;
    // each one's own click carries the choice instead.
    connect(all, &QPushButton::clicked, this, [this] { guarded([this] { apply(true); }); });
    connect(butConflicts, &QPushButton::clicked, this,
            [this] { guarded([this] { apply(false); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fillChanges();
    fillRefusals();
    resize(800, 440);
}

void ImportDialog::fillChanges() {
    for (const ImportedValue& value : preview_.changes) {
        auto* row = new QTreeWidgetItem(
            changes_,
            {lineText(value.line), QString::fromStdString(rules::qualifiedName(value.unit)),
             fromRules(rules::fieldInfo(value.which).label), fromRules(value.now),
             fromRules(value.next),
             value.conflict ? QStringLiteral("conflict: unsaved here") : QString()});
        if (value.conflict) {
            // Column 5 is "Note", the last of the headers given in the constructor; a change in
            // their order has to be followed here.
            QFont bold = row->font(5);
            bold.setBold(true);
            row->setFont(5, bold);
        }
    }
    fitColumns(changes_);
}

void ImportDialog::fillRefusals() {
    // Problems come first, with an empty "Given" cell, and the refused values follow with the text
    // that was given. The rows belong to the tree they are created in, which deletes them.
    for (const rules::ChangesProblem& problem : preview_.problems) {
        new QTreeWidgetItem(refusals_,
                            {lineText(problem.line), escapedUtf8Value(problem.message), QString()});
    }
    for (const rules::RefusedValue& refusal : preview_.refusals) {
        new QTreeWidgetItem(refusals_, {lineText(refusal.line), escapedUtf8Value(refusal.reason),
                                        escapedUtf8Value(refusal.given)});
    }
    fitColumns(refusals_);
}

void ImportDialog::apply(bool conflictsToo) {
    std::vector<Document::ValueEdit> edits;
    for (const ImportedValue& value : preview_.changes) {
        if (conflictsToo || !value.conflict) {
            edits.push_back({value.unit, value.which, value.next});
        }
    }
    // All edits go in one call, so that they make one undo step. The dialog is accepted only after
    // the call returns: if it throws, accept is not reached and the dialog stays open with its
    // lists.
    document_.changeValues(std::move(edits), QStringLiteral("Import"));
    accept();
}

}  // namespace app
