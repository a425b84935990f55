#include "UnitsWindow.h"

#include "ChangeValuesDialog.h"
#include "Document.h"
#include "RecentFiles.h"
#include "UnitsFilter.h"
#include "UnitsModel.h"
#include "rules/Rules.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
    layout->addWidget(tabs_);
    setCentralWidget(central);
    setUpMenu();

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &UnitsWindow::currentRowChanged);
    connect(filter_, &QAbstractItemModel::rowsInserted, this, &UnitsWindow::showCount);
    connect(filter_, &QAbstractItemModel::rowsRemoved, this, &UnitsWindow::showCount);
    connect(filter_, &QAbstractItemModel::modelReset, this, &UnitsWindow::showCount);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &UnitsWindow::showCount);
    showCount();

    resize(900, 600);
    restoreGeometry(QSettings(settingsFile(), QSettings::IniFormat)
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
    faction_->addItem(QStringLiteral("All"), -1);
    for (std::size_t i = 0; i < rules::Factions().size(); ++i) {
        const std::string_view name = rules::Factions()[i].name;
        faction_->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())), int(i));
    }
    changedOnly_ = new QCheckBox(QStringLiteral("Changed only"), bar);
    changedOnly_->setObjectName(QStringLiteral("UnitsChangedOnly"));
    count_ = new QLabel(bar);
    count_->setObjectName(QStringLiteral("UnitsCount"));
    layout->addWidget(text_, 1);
    layout->addWidget(faction_);
    layout->addWidget(changedOnly_);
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
    // A change of a unit's values may take it into or out of "Changed only".
    connect(&document_, &Document::modifiedChanged, this, [this] {
        if (changedOnly_->isChecked()) {
            filter_->setChangedOnly(true);
            showCount();
        }
    });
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
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    view_->addAction(change);
}

std::vector<int> UnitsWindow::selectedUnits() const {
    std::vector<int> units;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
        const int unit = index.data(UnitsModel::UnitRole).toInt();
        if (std::find(units.begin(), units.end(), unit) == units.end()) {
            units.push_back(unit);
        }
    }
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

void UnitsWindow::showCount() {
    count_->setText(
        QStringLiteral("%1 of %2 units").arg(filter_->rowCount()).arg(model_->rowCount()));
}

int UnitsWindow::currentUnit() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.data(UnitsModel::UnitRole).toInt() : -1;
}

void UnitsWindow::currentRowChanged() {
    if (!following_ && currentUnit() >= 0) {
        emit unitChosen(currentUnit());
    }
}

void UnitsWindow::showUnit(int unit) {
    QModelIndex row = filter_->mapFromSource(model_->index(unit, UnitsModel::UnitColumn));
    if (!row.isValid()) {
        // The filter hides it: the user asked for this unit, so the filter goes.
        text_->clear();
        faction_->setCurrentIndex(0);
        changedOnly_->setChecked(false);
        row = filter_->mapFromSource(model_->index(unit, UnitsModel::UnitColumn));
    }
    following_ = true;
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column()
                                                       : int(UnitsModel::UnitColumn);
    view_->setCurrentIndex(row.siblingAtColumn(column));
    view_->scrollTo(row);
    following_ = false;
}

void UnitsWindow::closeEvent(QCloseEvent* event) {
    QSettings(settingsFile(), QSettings::IniFormat)
        .setValue(QLatin1String(kGeometryKey), saveGeometry());
    QMainWindow::closeEvent(event);
}

}  // namespace app
