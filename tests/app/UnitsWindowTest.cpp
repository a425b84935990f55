// View > All units: every catalogued unit in one table over the document's values, filtered,
// sorted and edited in place, and following the faction pages both ways.
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "EditorFixture.h"
#include "app/BalanceChart.h"
#include "app/UnitsModel.h"
#include "app/UnitsWindow.h"
#include "rules/Rules.h"

namespace {

constexpr int kWindtrap = 14;  // Atreides/Windtrap
constexpr int kHScout = 25;

class UnitsWindowTest : public EditorTest {
  protected:
    void Open(const QByteArray& rules = ExampleRules()) {
        WriteRules(rules);
        Start();
        Trigger("Allunits1");
        window = form->unitsWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        view = window->view();
    }
    QAbstractItemModel* Rows() const { return view->model(); }
    QString Cell(int row, int column) const { return Rows()->index(row, column).data().toString(); }
    // The shown row of a unit; -1 when the filter hides it.
    int RowOf(int unit) const {
        for (int row = 0; row < Rows()->rowCount(); ++row) {
            if (Rows()->index(row, 0).data(app::UnitsModel::UnitRole).toInt() == unit) {
                return row;
            }
        }
        return -1;
    }
    QString Count() const {
        return window->findChild<QLabel*>(QStringLiteral("UnitsCount"))->text();
    }
    // The editor of the cell being edited.
    QLineEdit* OpenEditor() const {
        for (QLineEdit* editor : view->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }
    void ClickCell(int row, int column) {
        const QRect cell = view->visualRect(Rows()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    app::UnitsWindow* window = nullptr;
    QTableView* view = nullptr;
};

const int kCost = app::UnitsModel::columnOf(rules::Field::Cost);
const int kBuildTime = app::UnitsModel::columnOf(rules::Field::BuildTime);

TEST_F(UnitsWindowTest, EveryUnitIsARowWithItsValuesAndState) {
    QByteArray rules = ExampleRules();
    rules.replace("[HKScout]\r\n", "[HKScoutRetired]\r\n");
    Open(WithValue(rules, "[ATSmWindtrap]", "BuildTime", "abc"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("All units - KRVN-IE"));
    EXPECT_EQ(Rows()->rowCount(), int(rules::UnitCatalogue.size()));
    EXPECT_EQ(Count(), QStringLiteral("86 of 86 units"));
    const int row = RowOf(kWindtrap);
    EXPECT_EQ(Cell(row, app::UnitsModel::FactionColumn), QStringLiteral("Atreides"));
    EXPECT_EQ(Cell(row, app::UnitsModel::GroupColumn), QStringLiteral("Structures"));
    EXPECT_EQ(Cell(row, app::UnitsModel::UnitColumn), QStringLiteral("Windtrap"));
    EXPECT_EQ(Cell(row, app::UnitsModel::SectionColumn), QStringLiteral("ATSmWindtrap"));
    EXPECT_EQ(Cell(row, kCost), QString::fromLatin1(Current(kWindtrap).Cost));
    EXPECT_EQ(Cell(row, app::UnitsModel::stateColumn()), QStringLiteral("not a whole number"));
    EXPECT_EQ(Cell(RowOf(kHScout), app::UnitsModel::stateColumn()),
              QStringLiteral("not in Rules.txt"));
    EXPECT_EQ(Rows()->headerData(kBuildTime, Qt::Horizontal).toString(),
              QStringLiteral("Build time"));

    // Cost per build time, one decimal, only for two whole numbers.
    const int conYard = RowOf(13);
    const double cost = std::stod(Current(13).Cost);
    const double time = std::stod(Current(13).BuildTime);
    EXPECT_EQ(Cell(conYard, app::UnitsModel::ratioColumn()), QString::number(cost / time, 'f', 1));
    EXPECT_TRUE(Cell(row, app::UnitsModel::ratioColumn()).isEmpty());

    // A value changed on the page changes its row, and the row says it is unsaved.
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("555"));
    Press("Button1");
    EXPECT_EQ(Cell(row, kCost), QStringLiteral("555"));
    EXPECT_EQ(Cell(row, app::UnitsModel::stateColumn()),
              QStringLiteral("unsaved, not a whole number"));
    EXPECT_TRUE(Rows()
                    ->index(row, kCost)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("In the file: ")));
}

TEST_F(UnitsWindowTest, ValueColumnsSortAsNumbersWithOtherTextLast) {
    Open(WithValue(ExampleRules(), "[ATSmWindtrap]", "Cost", "cheap"));
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(kCost) + 5, header->height() / 2));
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        if (header->sortIndicatorOrder() != order) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(kCost) + 5, header->height() / 2));
        }
        ASSERT_EQ(header->sortIndicatorOrder(), order);
        std::vector<double> costs;
        int lastUnitOfEqual = -1;
        double previous = -1;
        for (int row = 0; row < Rows()->rowCount(); ++row) {
            const QVariant number = Rows()->index(row, kCost).data(app::UnitsModel::NumberRole);
            if (!number.isValid()) {
                // Text that is no number comes after every number, whichever the order.
                for (int later = row; later < Rows()->rowCount(); ++later) {
                    EXPECT_FALSE(
                        Rows()->index(later, kCost).data(app::UnitsModel::NumberRole).isValid());
                }
                break;
            }
            const int unit = Rows()->index(row, 0).data(app::UnitsModel::UnitRole).toInt();
            if (number.toDouble() == previous) {
                EXPECT_GT(unit, lastUnitOfEqual) << "catalogue order among equals";
            }
            lastUnitOfEqual = unit;
            previous = number.toDouble();
            costs.push_back(number.toDouble());
        }
        EXPECT_EQ(costs.size(), std::size_t(Rows()->rowCount() - 1));
        if (order == Qt::AscendingOrder) {
            EXPECT_TRUE(std::is_sorted(costs.begin(), costs.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(costs.rbegin(), costs.rend()));
        }
        EXPECT_EQ(Rows()->index(Rows()->rowCount() - 1, 0).data(app::UnitsModel::UnitRole).toInt(),
                  kWindtrap);
    }
}

TEST_F(UnitsWindowTest, TheFilterKeepsTheRowsAskedFor) {
    Open();
    auto* text = window->findChild<QLineEdit*>(QStringLiteral("UnitsFilter"));
    auto* faction = window->findChild<QComboBox*>(QStringLiteral("UnitsFaction"));
    auto* changed = window->findChild<QCheckBox*>(QStringLiteral("UnitsChangedOnly"));
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(text->hasFocus());
    QTest::keyClicks(text, QStringLiteral("SCOUT"));      // unit names and sections, any case
    EXPECT_EQ(Count(), QStringLiteral("4 of 86 units"));  // three scouts and the dust scout
    faction->setCurrentIndex(2);                          // Harkonnen
    EXPECT_EQ(Count(), QStringLiteral("1 of 86 units"));
    EXPECT_EQ(Rows()->index(0, 0).data(app::UnitsModel::UnitRole).toInt(), kHScout);
    text->clear();
    EXPECT_EQ(Count(), QStringLiteral("26 of 86 units"));
    changed->setChecked(true);
    EXPECT_EQ(Count(), QStringLiteral("0 of 86 units"));
    form->document().setValues(kHScout, {"1", Current(kHScout).BuildTime});
    EXPECT_EQ(Count(), QStringLiteral("1 of 86 units"));
}

// A value is kept through the document, as Set keeps it: one undo step, named as the page's.
TEST_F(UnitsWindowTest, AValueCellIsEditedInPlace) {
    Open();
    const int row = RowOf(kWindtrap);
    ClickCell(row, kCost);
    QTest::keyClick(view, Qt::Key_5);  // typing starts the edit
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("55"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view takes the value once the editor is done
    EXPECT_EQ(Current(kWindtrap).Cost, "555");
    EXPECT_EQ(form->document().undoStack()->undoText(), QStringLiteral("Set Windtrap cost"));

    // A value the rules file cannot take is refused in Set's words, and the cell keeps its value.
    ClickCell(row, kBuildTime);
    const std::string before = Current(kWindtrap).BuildTime;
    QTest::keyClick(view, Qt::Key_F2);
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString(QChar(0x20AC)));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(modal.errors[0].contains(QStringLiteral("Atreides/Windtrap buildtime")))
        << modal.errors[0].toStdString();
    EXPECT_EQ(Current(kWindtrap).BuildTime, before);
    EXPECT_EQ(Cell(row, kBuildTime), QString::fromLatin1(before));
}

// The current row shows its unit on its page; a unit picked on a page becomes the current row.
TEST_F(UnitsWindowTest, TheTableAndThePagesFollowEachOther) {
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    ClickCell(RowOf(kHScout), app::UnitsModel::UnitColumn);
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentIndex(), 1);
    EXPECT_EQ(GroupTitle(2), QStringLiteral("Scout"));
    EXPECT_EQ(form->page(2).SelectedUnit(), kHScout);
    EXPECT_EQ(Edit("HCost")->text(), QString::fromLatin1(Current(kHScout).Cost));
    EXPECT_TRUE(view->hasFocus());

    auto* text = window->findChild<QLineEdit*>(QStringLiteral("UnitsFilter"));
    text->setText(QStringLiteral("Harkonnen"));  // hides the Atreides rows
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    EXPECT_EQ(window->currentUnit(), kWindtrap);
    EXPECT_TRUE(text->text().isEmpty());
}

}  // namespace

namespace {

// Copies as a spreadsheet takes it, and pastes a block, or one value into every selected cell,
// as one undo step; values that cannot be kept are named, and the others kept only on a yes.
TEST_F(UnitsWindowTest, CellsAreCopiedAndPastedAsTabSeparatedText) {
    Open();
    const int first = RowOf(kWindtrap);
    const int second = first + 1;
    const int barracks = Rows()->index(second, 0).data(app::UnitsModel::UnitRole).toInt();
    QItemSelection block(Rows()->index(first, app::UnitsModel::UnitColumn),
                         Rows()->index(second, kCost));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    view->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral(
                  "Unit\tSection\tCost\nWindtrap\tATSmWindtrap\t%1\nBarracks\tATBarracks\t%2\n")
                  .arg(QString::fromLatin1(Current(kWindtrap).Cost),
                       QString::fromLatin1(Current(std::size_t(barracks)).Cost)));
    // Columns hidden on screen (the baseline's, without one) are not copied either.
    view->selectionModel()->select(
        QItemSelection(Rows()->index(first, kCost),
                       Rows()->index(first, app::UnitsModel::ratioColumn())),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Cost\tBuild time\tCost per build time\n")))
        << QGuiApplication::clipboard()->text().toStdString();

    // A block from the selection's top left.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    view->selectionModel()->setCurrentIndex(Rows()->index(first, kCost),
                                            QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Current(kWindtrap).Cost, "1");
    EXPECT_EQ(Current(kWindtrap).BuildTime, "2");
    EXPECT_EQ(Current(std::size_t(barracks)).Cost, "3");
    EXPECT_EQ(Current(std::size_t(barracks)).BuildTime, "4");
    EXPECT_EQ(form->document().undoStack()->undoText(), QStringLiteral("Paste 4 values"));

    // One value into every selected cell; one that cannot be kept stops it all, unless the
    // user asks for the rest.
    view->selectionModel()->select(
        QItemSelection(Rows()->index(first, kCost), Rows()->index(second, kCost)),
        QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Current(kWindtrap).Cost, "77");
    EXPECT_EQ(Current(std::size_t(barracks)).Cost, "77");

    QGuiApplication::clipboard()->setText(QStringLiteral("5\n") + QChar(0x20AC) + u'\n');
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(modal.questions.size(), 1);
    EXPECT_TRUE(modal.questions[0].contains(QStringLiteral("Atreides/Barracks cost")))
        << modal.questions[0].toStdString();
    EXPECT_EQ(Current(kWindtrap).Cost, "77");
    modal.answer = true;
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Current(kWindtrap).Cost, "5");
    EXPECT_EQ(Current(std::size_t(barracks)).Cost, "77");
}

}  // namespace

namespace {

// Edit > Find unit completes any part of a unit's name, and Enter shows the unit on its page.
TEST_F(EditorTest, FindUnitShowsTheUnitOnItsPage) {
    WriteRules(ExampleRules());
    Start();
    Activate();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    auto* line = form->findChild<QLineEdit*>(QStringLiteral("FindUnit"));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isVisible());
    QTest::keyClicks(line, QStringLiteral("TROOPER"));
    QCompleter* names = line->completer();
    QStringList found;
    for (int i = 0; names->setCurrentRow(i); ++i) {
        found.append(names->currentCompletion());
    }
    EXPECT_EQ(found, (QStringList{QStringLiteral("Harkonnen/Trooper"),
                                  QStringLiteral("Ordos/Chemical trooper"),
                                  QStringLiteral("Ordos/AA trooper")}));
    line->setText(QStringLiteral("aa troop"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentIndex(), 2);
    EXPECT_EQ(GroupTitle(3), QStringLiteral("AA trooper"));
    EXPECT_GE(form->page(3).SelectedUnit(), 0);
}

}  // namespace

namespace {

// The chart plots the rows the table shows; a click on a unit's point makes it the current row
// and shows it on its page; the export writes the chart as a PNG.
TEST_F(UnitsWindowTest, TheChartFollowsTheTableAndThePages) {
    Open();
    auto* chart = window->findChild<app::BalanceChart*>(QStringLiteral("BalanceChart"));
    ASSERT_NE(chart, nullptr);
    window->findChild<QTabWidget*>(QStringLiteral("UnitsTabs"))->setCurrentWidget(chart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(chart->points().size(), rules::UnitCatalogue.size());

    window->findChild<QComboBox*>(QStringLiteral("UnitsFaction"))->setCurrentIndex(2);
    const rules::Faction& harkonnen = rules::Factions()[1];
    EXPECT_EQ(chart->points().size(), std::size_t(harkonnen.last - harkonnen.first + 1));

    const std::optional<QPointF> scout = chart->positionOf(kHScout);
    ASSERT_TRUE(scout.has_value());
    QTest::mouseClick(chart, Qt::LeftButton, {}, scout->toPoint());
    EXPECT_EQ(window->currentUnit(), kHScout);
    EXPECT_EQ(form->page(2).SelectedUnit(), kHScout);
    EXPECT_EQ(chart->selectedUnit(), kHScout);

    // A value kept here moves its point, which keeps where the file puts it.
    form->document().setValues(kHScout, {"999", Current(kHScout).BuildTime});
    QCoreApplication::processEvents();  // once for all the rows a step changes
    const auto point = std::find_if(chart->points().begin(), chart->points().end(),
                                    [](const app::ChartPoint& p) { return p.unit == kHScout; });
    ASSERT_NE(point, chart->points().end());
    EXPECT_EQ(point->cost, 999);
    ASSERT_TRUE(point->file.has_value());
    EXPECT_EQ(point->file->y(), std::stod(form->document().values().inFile(kHScout).Cost));

    modal.fileToSaveAs = dir.filePath(QStringLiteral("balance.png"));
    window->findChild<QAction*>(QStringLiteral("Exportchart1"))->trigger();
    const QImage written(modal.fileToSaveAs);
    EXPECT_EQ(written.size(), chart->size() * chart->devicePixelRatio());
}

}  // namespace
