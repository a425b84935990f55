/*
 * Shows the filtered units as a table and as a chart in one window, with a filter bar, a count and
 * an Edit menu. The model reads the document, the filter picks and orders its rows, and the view,
 * the count and the plot read the filter. Paste and Take baseline gather a list of edits and hand
 * it to the document in one call. Changes return as signals, and bursts of them are folded into
 * one queued run by plotPending_ and refilterPending_. unitChosen and showUnit keep the current
 * unit in step with the outside, with following_ stopping the echo.
 */
#include "UnitsWindow.h"

#include "BalanceChart.h"
#include "Baseline.h"
#include "ChangeValuesDialog.h"
#include "Document.h"
#include "ErrorBox.h"
#include "Modal.h"
#include "Storage.h"
#include "TableText.h"
#include "UnitsFilter.h"
#include "UnitsModel.h"
#include "rules/Rules.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace app {

namespace {

// Read in the constructor and written in closeEvent; both must use the same key.
constexpr char kGeometryKey[] = "unitsWindow/geometry";

}  // namespace

UnitsWindow::UnitsWindow(Document& document, std::vector<QString> groups, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      document_(document),
      model_(new UnitsModel(document, std::move(groups), this)),
      filter_(new UnitsFilter(this)) {
    setObjectName(QStringLiteral("UnitsWindow"));
    setWindowTitle(QStringLiteral("All units - KRVN-IE"));
    filter_->setSourceModel(model_);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* bar = new QWidget(central);
    // Makes differsOnly_ and count_, which followBaseline and showCount use further down, so it
    // has to run before them.
    buildFilterBar(bar);
    layout->addWidget(bar);
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("UnitsTabs"));
    view_ = new QTableView(tabs_);
    view_->setObjectName(QStringLiteral("UnitsView"));
    view_->setModel(filter_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(-1, Qt::AscendingOrder);  // the catalogue's order until a header is clicked
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->hide();
    // A row as high as its text: a table of 86 rows is read down, not scrolled through.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->resizeColumnsToContents();
    tabs_->addTab(view_, QStringLiteral("Table"));
    chart_ = new BalanceChart(tabs_);
    chart_->setObjectName(QStringLiteral("BalanceChart"));
    tabs_->addTab(chart_, QStringLiteral("Chart"));
    layout->addWidget(tabs_);
    setCentralWidget(central);
    // Needs view_, to which it adds actions, and makes takeBaseline_, which followBaseline
    // switches on and off.
    setUpMenu();
    connect(&document_.baseline(), &Baseline::changed, this, &UnitsWindow::followBaseline);

    // The view gets its selection model with setModel, so this connection comes after it. Giving
    // the view another model would replace the selection model and leave this connection on the
    // old one.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &UnitsWindow::currentRowChanged);
    // The chart shows the rows the table shows, as they are now.
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(filter_, signal, this, &UnitsWindow::plot);
    }
    connect(filter_, &QAbstractItemModel::modelReset, this, &UnitsWindow::plot);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &UnitsWindow::plot);
    // A step may change every unit, a row at a time: the chart is drawn again once for all.
    connect(filter_, &QAbstractItemModel::dataChanged, this, [this] {
        // The queued call runs once control is back in the event loop: if a step changes 86 units,
        // the first signal queues a plot and the other 85 find the flag set.
        if (!plotPending_) {
            plotPending_ = true;
            QMetaObject::invokeMethod(this, &UnitsWindow::plot, Qt::QueuedConnection);
        }
    });
    // showUnit moves the row with following_ set, so currentRowChanged stays silent and unitChosen
    // is emitted here. That also covers a click on the unit that is already current, for which
    // showUnit returns early.
    connect(chart_, &BalanceChart::unitActivated, this, [this](int unit) {
        showUnit(unit);
        emit unitChosen(unit);
    });
    // Brings columns, check box and action in line with the baseline as it is now. It must come
    // after the filter bar, the view, the chart and the menu are made.
    followBaseline();
    connect(filter_, &QAbstractItemModel::rowsInserted, this, &UnitsWindow::showCount);
    connect(filter_, &QAbstractItemModel::rowsRemoved, this, &UnitsWindow::showCount);
    connect(filter_, &QAbstractItemModel::modelReset, this, &UnitsWindow::showCount);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &UnitsWindow::showCount);
    showCount();

    // The size for a first start: with nothing stored, restoreGeometry gets an empty array, fails
    // and leaves the window as it is.
    resize(900, 600);
    restoreGeometry(QSettings(storage::settingsFile(), QSettings::IniFormat)
                        .value(QLatin1String(kGeometryKey))
                        .toByteArray());
}

void UnitsWindow::buildFilterBar(QWidget* bar) {
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QLineEdit(bar);
    text_->setObjectName(QStringLiteral("UnitsFilter"));
    text_->setPlaceholderText(QStringLiteral("Filter by faction, group, unit or section"));
    text_->setClearButtonEnabled(true);
    faction_ = new QComboBox(bar);
    faction_->setObjectName(QStringLiteral("UnitsFaction"));
    // The item data is what setFaction takes, as positions are shifted by one: faction 0 stands at
    // position 1. showUnit relies on "All" being at position 0.
    faction_->addItem(QStringLiteral("All"), -1);
    for (std::size_t i = 0; i < rules::Factions().size(); ++i) {
        const std::string_view name = rules::Factions()[i].name;
        faction_->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())), int(i));
    }
    changedOnly_ = new QCheckBox(QStringLiteral("Changed only"), bar);
    changedOnly_->setObjectName(QStringLiteral("UnitsChangedOnly"));
    differsOnly_ = new QCheckBox(QStringLiteral("Differs from baseline"), bar);
    differsOnly_->setObjectName(QStringLiteral("UnitsDiffersOnly"));
    count_ = new QLabel(bar);
    count_->setObjectName(QStringLiteral("UnitsCount"));
    layout->addWidget(text_, 1);
    layout->addWidget(faction_);
    layout->addWidget(changedOnly_);
    layout->addWidget(differsOnly_);
    layout->addWidget(count_);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_->setText(text);
        showCount();
    });
    connect(faction_, &QComboBox::currentIndexChanged, this, [this] {
        filter_->setFaction(faction_->currentData().toInt());
        showCount();
    });
    connect(changedOnly_, &QCheckBox::toggled, this, [this](bool on) {
        filter_->setChangedOnly(on);
        showCount();
    });
    connect(differsOnly_, &QCheckBox::toggled, this, [this](bool on) {
        filter_->setDiffersOnly(on);
        showCount();
    });
    // A change of a unit's values may take it into or out of "Changed only".
    connect(&document_, &Document::modifiedChanged, this, [this] {
        if (changedOnly_->isChecked()) {
            // The value is the one already set; the call is made for the refilter it brings.
            filter_->setChangedOnly(true);
            showCount();
        }
    });
    // ... or "Differs from baseline": once for all the units a step changes.
    connect(&document_, &Document::unitChanged, this, [this] {
        // The first changed unit queues the run and the others find the flag set. It is lowered
        // before the refilter, so a later change can queue another run.
        if (differsOnly_->isChecked() && !refilterPending_) {
            refilterPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    refilterPending_ = false;
                    filter_->refilter();
                    showCount();
                },
                Qt::QueuedConnection);
        }
    });
}

void UnitsWindow::followBaseline() {
    const bool open = document_.baseline().isOpen();
    for (const rules::FieldInfo& field : rules::kFields) {
        // The model has the baseline columns even without a baseline, where they would be empty,
        // so they are hidden in the view rather than removed.
        view_->setColumnHidden(UnitsModel::baselineColumnOf(field.id), !open);
    }
    if (open) {
        // The columns just shown still have the width they had before there were values in them.
        view_->resizeColumnsToContents();
    }
    differsOnly_->setEnabled(open);
    if (!open) {
        // If it was checked, this emits toggled, which takes the condition out of the filter. A
        // box left checked and disabled would hide units with no way to lift it from the bar.
        differsOnly_->setChecked(false);
    }
    differsOnly_->setToolTip(open ? QString()
                                  : QStringLiteral("File > Compare with... chooses a baseline"));
    takeBaseline_->setEnabled(open);
    // Needed when the box stays checked too: another baseline changes which units differ, and the
    // baseline columns may be the sort column.
    filter_->refilter();
    showCount();
    // Called directly, since a refilter that leaves the rows as they were sends no row signals.
    // The constructor's call draws the chart for the first time.
    plot();
}

void UnitsWindow::setUpMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* find = edit->addAction(QStringLiteral("&Filter units"));
    find->setObjectName(QStringLiteral("Filterunits1"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        text_->setFocus();
        text_->selectAll();
    });
    QAction* change = new QAction(QStringLiteral("&Change selected values..."), this);
    change->setObjectName(QStringLiteral("Changevalues1"));
    change->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(change, &QAction::triggered, this, &UnitsWindow::changeSelectedValues);
    edit->insertAction(find, change);
    QAction* exportChart = edit->addAction(QStringLiteral("E&xport chart..."));
    exportChart->setObjectName(QStringLiteral("Exportchart1"));
    connect(exportChart, &QAction::triggered, this, &UnitsWindow::exportChart);
    QAction* copy = edit->addAction(QStringLiteral("C&opy"));
    copy->setObjectName(QStringLiteral("Copyvalues1"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &UnitsWindow::copy);
    QAction* paste = edit->addAction(QStringLiteral("&Paste"));
    paste->setObjectName(QStringLiteral("Pastevalues1"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &UnitsWindow::paste);
    // In the table, not in the filter line, which copies and pastes its own text.
    view_->addAction(copy);
    view_->addAction(paste);
    // The view's context menu consists of the actions added to the view here, in the order they
    // are added: Copy, Paste, Change, Take baseline.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    view_->addAction(change);
    takeBaseline_ = new QAction(QStringLiteral("&Take baseline values"), this);
    takeBaseline_->setObjectName(QStringLiteral("Takebaselinevalues1"));
    connect(takeBaseline_, &QAction::triggered, this, &UnitsWindow::takeBaselineValues);
    // Put before "Filter units" like Change above it, so the Edit menu reads Change, Take
    // baseline, Filter, Export, Copy, Paste.
    edit->insertAction(find, takeBaseline_);
    view_->addAction(takeBaseline_);
}

void UnitsWindow::takeBaselineValues() {
    const Baseline& baseline = document_.baseline();
    const rules::RulesDocument& values = document_.values();
    std::vector<Document::ValueEdit> edits;
    // Whole units are taken: one selected cell is enough to bring in the differing values of its
    // row.
    for (const int unit : selectedUnits()) {
        for (const rules::FieldInfo& field : rules::kFields) {
            // A value without its line stays: a save could not write it.
            if (baseline.differs(values, unit, field.id) &&
                !values.whyNotWritable(unit, field.id, {})) {
                // The dereference relies on differs being true just where the baseline has a value
                // for the field.
                edits.push_back({unit, field.id, *baseline.value(unit, field.id)});
            }
        }
    }
    guarded([&] { document_.changeValues(std::move(edits), QStringLiteral("Take baseline")); });
}

std::vector<int> UnitsWindow::selectedUnits() const {
    std::vector<int> units;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
        // The view's rows are the filter's, whose numbers change with sorting and filtering, so
        // the unit is asked for by role.
        const int unit = index.data(UnitsModel::UnitRole).toInt();
        // A row with several selected cells comes up once for each of them; cells of units 7, 7
        // and 2 end as 2, 7.
        if (std::find(units.begin(), units.end(), unit) == units.end()) {
            units.push_back(unit);
        }
    }
    // With nothing selected the unit of the current cell stands in. The result is empty just when
    // there is no current cell either.
    if (units.empty() && currentUnit() >= 0) {
        units.push_back(currentUnit());
    }
    std::sort(units.begin(), units.end());
    return units;
}

void UnitsWindow::changeSelectedValues() {
    const std::vector<int> units = selectedUnits();
    if (units.empty()) {
        return;
    }
    // Cells of one value column ask for that value; anything else for every value.
    std::optional<rules::Field> which;
    // Stays true while the cells seen so far lie in one value column. Cost and Cost keep it; Cost
    // and Build time, or Cost and Unit, clear it for good. With no cells selected, which is still
    // empty, so the dialog gets no field.
    bool oneField = true;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
        const rules::FieldInfo* field = UnitsModel::fieldOf(index.column());
        oneField = oneField && field && (!which || *which == field->id);
        if (field) {
            which = field->id;
        }
    }
    ChangeValuesDialog dialog(document_, units, oneField ? which : std::nullopt, this);
    dialog.exec();
}

void UnitsWindow::copy() {
    // Which columns are hidden is known to the view and not to the filter, so it is passed along
    // as a question.
    QGuiApplication::clipboard()->setText(
        cellsAsText(*filter_, view_->selectionModel()->selectedIndexes(),
                    [this](int column) { return view_->isColumnHidden(column); }));
}

// A block of the text's shape from the selection's top left, or one value into every selected
// value cell; values that cannot be kept are named, and the others kept only if the user says
// so. All of it one undo step.
void UnitsWindow::paste() {
    std::vector<QStringList> rows = rowsOfText(QGuiApplication::clipboard()->text());
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (rows.empty() || selected.isEmpty()) {
        return;
    }
    // A copy of the table's own cells begins with their headings.
    const QString firstHeading =
        filter_->headerData(selected.front().column(), Qt::Horizontal).toString();
    // One row alone is taken as values even if it equals a heading; dropping it would leave
    // nothing to paste.
    if (rows.size() > 1 && rows.front().contains(firstHeading)) {
        rows.erase(rows.begin());
    }
    std::vector<std::pair<QModelIndex, QString>> cells;
    if (rows.size() == 1 && rows.front().size() == 1) {
        for (const QModelIndex& index : selected) {
            cells.push_back({index, rows.front().front()});
        }
    } else {
        // The selection's indexes come in no fixed order, so the corner is searched for. Cells at
        // row 5, column 6 and row 3, column 4 give the corner 3, 4, and a block of two by two
        // lands on rows 3 and 4, columns 4 and 5.
        int top = selected.front().row(), left = selected.front().column();
        for (const QModelIndex& index : selected) {
            top = std::min(top, index.row());
            left = std::min(left, index.column());
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const QModelIndex index = filter_->index(top + int(r), left + int(c));
                // What reaches past the last row or column has no valid index and is dropped
                // without a message.
                if (index.isValid()) {
                    cells.push_back({index, rows[r][c]});
                }
            }
        }
    }
    // Edits and refusals are gathered before anything is changed. The user can still decline with
    // the document untouched, and the cells are turned into units while the rows stand where they
    // were when the block was laid over them.
    std::vector<Document::ValueEdit> edits;
    QStringList refused;
    const rules::RulesDocument& values = document_.values();
    for (const auto& [index, text] : cells) {
        const rules::FieldInfo* field = UnitsModel::fieldOf(index.column());
        if (!field) {
            continue;  // only values are pasted
        }
        const int unit = index.data(UnitsModel::UnitRole).toInt();
        // Two hurdles: the text itself must be a value the rules file can take, and this unit's
        // field must be one that can be written.
        rules::Value value = rules::valueFromUtf8(text.toStdString());
        if (value.problem != rules::ValueProblem::None) {
            refused.append(
                QString::fromStdString(rules::describeRefusal(unit, field->id, value.problem)));
        } else if (const auto why = values.whyNotWritable(unit, field->id, "the rules file")) {
            refused.append(QString::fromStdString(*why));
        } else {
            edits.push_back({unit, field->id, std::move(value.bytes)});
        }
    }
    Modal& modal = Modal::current();
    if (!refused.isEmpty()) {
        const QString text =
            QStringLiteral("%1 of the pasted values cannot be kept").arg(refused.size());
        // With nothing left to paste there is no choice to offer, so the refusals are shown as an
        // error instead of a question.
        if (edits.empty()) {
            modal.errorBox(applicationTitle(), withFullStop(text), refused.join(u'\n'));
            return;
        }
        // Declining drops the accepted values as well.
        if (!modal.question(applicationTitle(),
                            text + QStringLiteral(". Paste the other %1?").arg(edits.size()),
                            refused.join(u'\n'), QStringLiteral("Paste the others"))) {
            return;
        }
    }
    guarded([&] { document_.changeValues(std::move(edits), QStringLiteral("Paste")); });
}

void UnitsWindow::plot() {
    // Lowered before the values are read, so a change that comes later queues a new plot.
    plotPending_ = false;
    std::vector<ChartPoint> points;
    const rules::RulesDocument& values = document_.values();
    const auto number = [](const std::string& text) {
        // At most 15 characters: a double holds whole numbers exactly up to 2^53, about 9.007e15,
        // so 15 digits fit, and std::stod cannot run out of range.
        return rules::isWholeNumber(text) && text.size() < 16 ? std::optional(std::stod(text))
                                                              : std::nullopt;
    };
    // Goes through the filter's rows, so units hidden from the table are missing from the chart
    // too.
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const int unit = filter_->index(row, 0).data(UnitsModel::UnitRole).toInt();
        const rules::TUnit& now = values.current(unit);
        const auto cost = number(rules::valueOf(now, rules::Field::Cost));
        const auto time = number(rules::valueOf(now, rules::Field::BuildTime));
        // A unit without both numbers has no place on the chart, so there may be fewer points than
        // the count in the bar says.
        if (!cost || !time) {
            continue;
        }
        ChartPoint point;
        point.unit = unit;
        // The index is the distance from the start of the array. This holds as long as factionOf
        // returns a reference to an element of Factions() itself and not to a copy.
        point.faction = int(&rules::factionOf(unit) - rules::Factions().data());
        point.group = model_->group(unit);
        point.name = QString::fromStdString(rules::qualifiedName(unit));
        point.cost = *cost;
        point.buildTime = *time;
        // A unit with unsaved values also gets the place its values in the file would have, if
        // both of those are numbers.
        if (values.isPending(unit)) {
            const rules::TUnit& file = values.inFile(unit);
            const auto fileCost = number(rules::valueOf(file, rules::Field::Cost));
            const auto fileTime = number(rules::valueOf(file, rules::Field::BuildTime));
            if (fileCost && fileTime) {
                // Build time is x and cost is y, here and for the baseline.
                point.file = QPointF(*fileTime, *fileCost);
            }
        }
        const Baseline& baseline = document_.baseline();
        const auto baseCost = number(baseline.value(unit, rules::Field::Cost).value_or(""));
        const auto baseTime = number(baseline.value(unit, rules::Field::BuildTime).value_or(""));
        if (baseCost && baseTime) {
            point.baseline = QPointF(*baseTime, *baseCost);
        }
        points.push_back(std::move(point));
    }
    chart_->setPoints(std::move(points));
    // Given again after the new points, by unit and not by position in the list; -1 when no row is
    // current.
    chart_->setSelectedUnit(currentUnit());
}

void UnitsWindow::exportChart() {
    const QString file = Modal::current().saveFileName(this, QStringLiteral("Export chart"),
                                                       QStringLiteral("balance.png"),
                                                       QStringLiteral("PNG pictures (*.png)"));
    // An empty name means that no file was chosen.
    if (file.isEmpty()) {
        return;
    }
    // The format is named, so the ending the user typed does not decide it.
    if (!chart_->exportImage().save(file, "PNG")) {
        Modal::current().errorBox(applicationTitle(),
                                  QStringLiteral("The chart could not be written."),
                                  QDir::toNativeSeparators(file));
    }
}

void UnitsWindow::showCount() {
    // Rows that pass the filter against the whole catalogue, such as "12 of 86 units".
    count_->setText(
        QStringLiteral("%1 of %2 units").arg(filter_->rowCount()).arg(model_->rowCount()));
}

int UnitsWindow::currentUnit() const {
    const QModelIndex current = view_->currentIndex();
    // The current index belongs to the filter, so its row is no unit number; the role gives the
    // unit. -1 stands for no current cell, and callers test for it.
    return current.isValid() ? current.data(UnitsModel::UnitRole).toInt() : -1;
}

void UnitsWindow::currentRowChanged() {
    chart_->setSelectedUnit(currentUnit());
    // The chart's mark above follows whoever moved the row, but the signal is held back while
    // showUnit moves it, and when no row is current.
    if (!following_ && currentUnit() >= 0) {
        emit unitChosen(currentUnit());
    }
}

void UnitsWindow::showUnit(int unit) {
    // The row's own choice coming back from the page leaves the selection as it is.
    if (unit == currentUnit()) {
        return;
    }
    // The index is invalid when the filter leaves the unit out.
    QModelIndex row = filter_->mapFromSource(model_->index(unit, UnitsModel::UnitColumn));
    if (!row.isValid()) {
        // The filter hides it: the user asked for this unit, so the filter goes.
        text_->clear();
        faction_->setCurrentIndex(0);
        changedOnly_->setChecked(false);
        differsOnly_->setChecked(false);
        // The widgets' signals have run the filter by now, so the same cell can be mapped again.
        row = filter_->mapFromSource(model_->index(unit, UnitsModel::UnitColumn));
    }
    // Setting the current index calls currentRowChanged before it returns. Without the flag a unit
    // asked for from outside would be sent back out as a new choice.
    following_ = true;
    // The column in use is kept, so moving from unit to unit stays on the same value; without a
    // current cell it is the Unit column.
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column()
                                                       : int(UnitsModel::UnitColumn);
    view_->setCurrentIndex(row.siblingAtColumn(column));
    // This index lies in the Unit column, so it is the unit's name that is scrolled into view.
    view_->scrollTo(row);
    following_ = false;
}

void UnitsWindow::closeEvent(QCloseEvent* event) {
    // Saved at each close, for the constructor to restore when the window is next made.
    QSettings(storage::settingsFile(), QSettings::IniFormat)
        .setValue(QLatin1String(kGeometryKey), saveGeometry());
    QMainWindow::closeEvent(event);
}

}  // namespace app
