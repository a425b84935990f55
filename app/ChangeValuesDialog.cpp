/*
 * Lets the user describe one change for many values and shows its effect before anything is
 * written. Each change of an input runs preview(), which turns the chosen units and fields into
 * targets, has planChanges() work out the result and keeps it in plan_. accept() then applies that
 * stored plan, so OK writes what the list shows. The document is only read until then.
 */
#include "ChangeValuesDialog.h"

#include "Document.h"
#include "ErrorBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromRules(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString valueName(int unit, rules::Field which) {
    return QStringLiteral("%1 %2").arg(QString::fromStdString(rules::qualifiedName(unit)),
                                       fromRules(rules::fieldInfo(which).label));
}

}  // namespace

ChangeValuesDialog::ChangeValuesDialog(Document& document, std::vector<int> units,
                                       std::optional<rules::Field> which, QWidget* parent)
    : QDialog(parent),
      document_(document),
      units_(std::move(units)),
      which_(new QComboBox(this)),
      how_(new QComboBox(this)),
      amount_(new QSpinBox(this)),
      round_(new QSpinBox(this)),
      preview_(new QListWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("ChangeValuesDialog"));
    setWindowTitle(QStringLiteral("Change selected values"));
    which_->setObjectName(QStringLiteral("ChangeWhich"));
    for (const rules::FieldInfo& field : rules::kFields) {
        QString label = fromRules(field.label);
        label[0] = label[0].toUpper();
        // The item carries the field's index as its data, which preview() reads back; -1 on the
        // last item stands for every field.
        which_->addItem(label, int(rules::fieldIndex(field.id)));
    }
    which_->addItem(QStringLiteral("All values"), -1);
    // Without a field asked for, the last item, "All values", is chosen.
    which_->setCurrentIndex(which ? int(rules::fieldIndex(*which)) : which_->count() - 1);
    how_->setObjectName(QStringLiteral("ChangeHow"));
    how_->addItem(QStringLiteral("Set to"), int(ChangeHow::SetTo));
    how_->addItem(QStringLiteral("Add"), int(ChangeHow::Add));
    how_->addItem(QStringLiteral("Multiply by %"), int(ChangeHow::MultiplyByPercent));
    amount_->setObjectName(QStringLiteral("ChangeAmount"));
    amount_->setRange(-999999999, 999999999);
    round_->setObjectName(QStringLiteral("ChangeRound"));
    round_->setRange(0, 999999);
    // Shown in place of the minimum, 0, which compute() takes as no multiple.
    round_->setSpecialValueText(QStringLiteral("no rounding"));
    preview_->setObjectName(QStringLiteral("ChangePreview"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Values:"), which_);
    form->addRow(QStringLiteral("&How:"), how_);
    form->addRow(QStringLiteral("&Amount:"), amount_);
    form->addRow(QStringLiteral("&Round to a multiple of:"), round_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("What OK changes:"), this));
    layout->addWidget(preview_);
    layout->addWidget(buttons_);
    // accept() is virtual, so this connection reaches the override below, which applies the plan
    // before closing.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the boxes are filled, as adding the first item already changes the
    // current index and would run preview() on a half-built dialog. The call at the end of the
    // constructor makes the first plan.
    connect(which_, &QComboBox::currentIndexChanged, this, &ChangeValuesDialog::preview);
    connect(how_, &QComboBox::currentIndexChanged, this, &ChangeValuesDialog::preview);
    connect(amount_, &QSpinBox::valueChanged, this, &ChangeValuesDialog::preview);
    connect(round_, &QSpinBox::valueChanged, this, &ChangeValuesDialog::preview);
    resize(520, 420);
    preview();
}

void ChangeValuesDialog::preview() {
    std::vector<ValueRef> targets;
    const int field = which_->currentData().toInt();
    for (const int unit : units_) {
        for (const rules::FieldInfo& each : rules::kFields) {
            // The test for a negative field comes first, since -1 cast to size_t would match no
            // index.
            if (field < 0 || std::size_t(field) == rules::fieldIndex(each.id)) {
                targets.push_back({unit, each.id});
            }
        }
    }
    const ChangeRequest request{ChangeHow(how_->currentData().toInt()), amount_->value(),
                                round_->value()};
    // Replaces the whole plan, so nothing from earlier settings can reach accept().
    plan_ = planChanges(document_.values(), targets, request);
    preview_->clear();
    for (const PlannedChange& change : plan_.changes) {
        preview_->addItem(QStringLiteral("%1: %2 \u2192 %3")
                              .arg(valueName(change.unit, change.which), fromRules(change.from),
                                   fromRules(change.to)));
    }
    for (const SkippedValue& skipped : plan_.skipped) {
        preview_->addItem(
            QStringLiteral("%1: left as it is, %2")
                .arg(valueName(skipped.unit, skipped.which), QString::fromStdString(skipped.why)));
    }
    // A plan that only skips values, or finds them all as asked already, leaves nothing for OK to
    // do.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!plan_.changes.empty());
}

void ChangeValuesDialog::accept() {
    std::vector<Document::ValueEdit> edits;
    for (const PlannedChange& change : plan_.changes) {
        // Only the new text is handed over; the skipped values stay out of the edit.
        edits.push_back({change.unit, change.which, change.to});
    }
    try {
        // All edits go in one call, which is what makes them a single undo step.
        document_.changeValues(std::move(edits));
    } catch (...) {
        showException(std::current_exception());
        // Returning without QDialog::accept() keeps the dialog open with its settings, so the user
        // can adjust them or cancel.
        return;
    }
    QDialog::accept();
}

}  // namespace app
