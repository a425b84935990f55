// Change selected values: many values of the units chosen in the table set to an amount,
// added to, or multiplied by a percentage, optionally rounded, with a preview of every value
// it changes and every one it leaves alone and why. OK keeps them all as one undo step.
#pragma once

#include "ChangePlan.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QSpinBox;

namespace app {

class Document;

class ChangeValuesDialog : public QDialog {
    Q_OBJECT
  public:
    // which: the value asked for first; none for every value.
    ChangeValuesDialog(Document& document, std::vector<int> units,
                       std::optional<rules::Field> which, QWidget* parent);

    // What OK would do now.
    const ChangePlan& plan() const { return plan_; }

    void accept() override;

  private:
    void preview();

    Document& document_;
    std::vector<int> units_;
    QComboBox* which_;
    QComboBox* how_;
    QSpinBox* amount_;
    QSpinBox* round_;
    QListWidget* preview_;
    QDialogButtonBox* buttons_;
    ChangePlan plan_;
};

}  // namespace app
