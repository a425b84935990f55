// All units in one window: a table of every catalogued unit that can be filtered, sorted and
// edited in place, beside the faction pages. Opened by View > All units; it follows the unit
// the pages show, and the pages follow its current row.
#pragma once

#include <QMainWindow>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace app {

class BalanceChart;
class Document;
class UnitsFilter;
class UnitsModel;

class UnitsWindow : public QMainWindow {
    Q_OBJECT
  public:
    // groups: by catalogue index, the sidebar group of each unit.
    UnitsWindow(Document& document, std::vector<QString> groups, QWidget* parent);

    // Makes the unit's row the current one and shows it, clearing the filter when it hides the
    // row; says nothing back.
    void showUnit(int unit);
    // The unit of the current row; -1 for none.
    int currentUnit() const;

    QTableView* view() const { return view_; }

  signals:
    // The user made the unit's row the current one.
    void unitChosen(int unit);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildFilterBar(QWidget* bar);
    void setUpMenu();
    void showCount();
    // The units of the selected cells, in catalogue order; the current row's without any.
    std::vector<int> selectedUnits() const;
    void changeSelectedValues();
    // The selected units' values as the baseline has them, as one undo step.
    void takeBaselineValues();
    // The baseline came or went, or changed: its columns, filter and action follow.
    void followBaseline();
    void copy();
    void paste();
    // The rows shown, as the chart's points.
    void plot();
    void exportChart();
    void currentRowChanged();

    Document& document_;
    UnitsModel* model_;
    UnitsFilter* filter_;
    QLineEdit* text_ = nullptr;
    QComboBox* faction_ = nullptr;
    QCheckBox* changedOnly_ = nullptr;
    QCheckBox* differsOnly_ = nullptr;
    QAction* takeBaseline_ = nullptr;
    QLabel* count_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableView* view_ = nullptr;
    BalanceChart* chart_ = nullptr;
    bool following_ = false;
    bool refilterPending_ = false;  // a change waits to reach "Differs from baseline"
    bool plotPending_ = false;  // a change waits to reach the chart  // showing a unit the pages
                                // asked for: no word back
};

}  // namespace app
