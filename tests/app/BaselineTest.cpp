// A baseline: a second rules file, only read, that the table, the pages, the chart and the
// review compare the values with; its values taken over as one undo step; refused when it
// cannot serve; remembered for the file edited.
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "EditorFixture.h"
#include "app/BalanceChart.h"
#include "app/Baseline.h"
#include "app/ChartLayout.h"
#include "app/Document.h"
#include "app/LineFeedWords.h"
#include "app/PathText.h"
#include "app/ReviewDialog.h"
#include "app/UnitsModel.h"
#include "app/UnitsWindow.h"
#include "rules/Rules.h"

#include <filesystem>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// Unit numbers as the model's UnitRole reports them. In the rules file their sections are
// [ATConYard] and [ATSmWindtrap].
constexpr int kConYard = 13;
constexpr int kWindtrap = 14;
// Columns are asked of the model, so the tests do not depend on their order.
const int kCost = app::UnitsModel::columnOf(rules::Field::Cost);
const int kBaselineCost = app::UnitsModel::baselineColumnOf(rules::Field::Cost);
const int kBaselineTime = app::UnitsModel::baselineColumnOf(rules::Field::BuildTime);

// Puts a baseline file beside the edited one and gives short ways to the units window. A test
// calls Start and then OpenUnits before it uses Rows, RowOf, Data, Count, DiffersOnly,
// TakeBaseline or PointOf, because window and view are null until then.
class BaselineTest : public EditorTest {
  protected:
    // The game's file as the baseline, in a folder of its own, and the edited file with the
    // windtrap's cost changed in it.
    void SetUp() override {
        EditorTest::SetUp();
        // Both files are called Rules.txt, so they need different folders.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("game")));
        baselinePath = dir.filePath(QStringLiteral("game/Rules.txt"));
        Write(baselinePath, ExampleRules());
        // The original cost is read from the example and not written down here, so the
        // expectations follow the example if it changes.
        windtrapCost = ValueIn(ExampleRules(), "[ATSmWindtrap]", "Cost");
        WriteRules(WithValue(ExampleRules(), "[ATSmWindtrap]", "Cost", "555"));
    }
    // Replaces whatever the file held. A failed ASSERT leaves just this helper, and the test goes
    // on after it. ASSERT needs a function that returns void, which is why Read below uses EXPECT.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    void CompareWith(const QString& path) {
        // The path has to be in place before the action runs, since the action is what asks for a
        // file.
        modal.fileToChoose = path;
        Trigger("Comparewith1");
    }
    const app::Baseline& Baseline() const { return form->document().baseline(); }
    void OpenUnits() {
        Trigger("Allunits1");
        window = form->unitsWindow();
        ASSERT_NE(window, nullptr);
        view = window->view();
    }
    QAbstractItemModel* Rows() const { return view->model(); }
    // Searches by unit number, because a unit's row can change with filtering. Gives -1 when no
    // row shows the unit. Tests call it afresh for each use and do not keep a row.
    int RowOf(int unit) const {
        for (int row = 0; row < Rows()->rowCount(); ++row) {
            if (Rows()->index(row, 0).data(app::UnitsModel::UnitRole).toInt() == unit) {
                return row;
            }
        }
        return -1;
    }
    QVariant Data(int unit, int column, int role = Qt::DisplayRole) const {
        return Rows()->index(RowOf(unit), column).data(role);
    }
    QString Count() const {
        return window->findChild<QLabel*>(QStringLiteral("UnitsCount"))->text();
    }
    QCheckBox* DiffersOnly() const {
        return window->findChild<QCheckBox*>(QStringLiteral("UnitsDiffersOnly"));
    }
    QAction* TakeBaseline() const {
        return window->findChild<QAction*>(QStringLiteral("Takebaselinevalues1"));
    }
    // Null when the chart has no such unit. Ask again after a change instead of keeping the
    // pointer, since the chart may have been given new points.
    const app::ChartPoint* PointOf(int unit) const {
        for (const app::ChartPoint& point :
             window->findChild<app::BalanceChart*>(QStringLiteral("BalanceChart"))->points()) {
            if (point.unit == unit) {
                return &point;
            }
        }
        return nullptr;
    }

    QString baselinePath;
    QByteArray windtrapCost;
    app::UnitsWindow* window = nullptr;
    QTableView* view = nullptr;
};

// One session goes from no baseline through opening, filtering, taking, undoing and rereading to
// closing. Each stage starts from the state the one before left, so the order of the blocks
// matters.
TEST_F(BaselineTest, TheTableMarksWhatDiffersAndTakesTheBaselineAsOneStep) {
    Start();
    OpenUnits();
    // Without a baseline its columns are hidden and what needs one is off.
    EXPECT_TRUE(view->isColumnHidden(kBaselineCost));
    EXPECT_FALSE(DiffersOnly()->isEnabled());
    EXPECT_FALSE(TakeBaseline()->isEnabled());
    EXPECT_FALSE(Find<QAction>("Closebaseline1")->isEnabled());

    CompareWith(baselinePath);
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'\n').toStdString();
    EXPECT_TRUE(Find<QAction>("Closebaseline1")->isEnabled());
    EXPECT_FALSE(view->isColumnHidden(kBaselineCost));
    EXPECT_FALSE(view->isColumnHidden(kBaselineTime));
    EXPECT_EQ(Rows()->headerData(kBaselineCost, Qt::Horizontal).toString(),
              QStringLiteral("Baseline cost"));
    EXPECT_EQ(Rows()->headerData(kBaselineTime, Qt::Horizontal).toString(),
              QStringLiteral("Baseline build time"));
    EXPECT_EQ(Data(kWindtrap, kBaselineCost).toString(), QString::fromLatin1(windtrapCost));
    EXPECT_EQ(Data(kWindtrap, kBaselineTime).toString(),
              QString::fromLatin1(Current(kWindtrap).BuildTime));
    // Only the cell that differs is tinted, and its tooltip gives the baseline's value.
    EXPECT_TRUE(Data(kWindtrap, kCost, Qt::BackgroundRole).isValid());
    // The next cell in the same row and the same column of another unit are both untinted, which
    // shows that the mark belongs to a single cell and not to a row or column.
    EXPECT_FALSE(Data(kWindtrap, kCost + 1, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Data(kConYard, kCost, Qt::BackgroundRole).isValid());
    // The leading line break in the expected ending shows that the table's tooltip keeps its own
    // text above the baseline's line.
    EXPECT_TRUE(Data(kWindtrap, kCost, Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("\nBaseline: ") + windtrapCost));
    // The page's field says it too, below what it said before.
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    // Compared whole, unlike the table's tooltip: this field has no text of its own, so the
    // baseline's line is all there is. Once the baseline is closed, the tooltip is empty again.
    EXPECT_EQ(Edit("ACost")->toolTip(), QStringLiteral("Baseline: ") + windtrapCost);
    // The chart has the baseline's position, and says where it differs.
    ASSERT_NE(PointOf(kWindtrap), nullptr);
    // A chart position is build time across and cost up. SetUp changed just the cost, so the
    // current build time is also the baseline's.
    EXPECT_EQ(PointOf(kWindtrap)->baseline,
              QPointF(std::stod(Current(kWindtrap).BuildTime), std::stod(windtrapCost.data())));
    EXPECT_TRUE(
        app::describePoint(*PointOf(kWindtrap)).contains(QStringLiteral("the baseline has")));
    EXPECT_FALSE(app::describePoint(*PointOf(kConYard)).contains(QStringLiteral("the baseline")));

    DiffersOnly()->setChecked(true);
    // The cost of 555 written by SetUp is the one difference between the two files.
    EXPECT_EQ(Count(), QStringLiteral("1 of 86 units"));

    // The windtrap and another unit selected: one step, the value that differs taken.
    DiffersOnly()->setChecked(false);
    // The filter was turned off first because ConYard does not differ and would have no row to
    // select. Select without Clear adds to the selection, so after the second call both rows are
    // selected.
    view->selectionModel()->select(Rows()->index(RowOf(kWindtrap), kCost),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(Rows()->index(RowOf(kConYard), kCost),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Counted beforehand, so that the check below shows exactly one step added for two selected
    // units. The step's text says 1 value because ConYard already has the baseline's cost and
    // build time.
    const int steps = form->document().undoStack()->count();
    TakeBaseline()->trigger();
    EXPECT_EQ(Current(kWindtrap).Cost, windtrapCost.toStdString());
    EXPECT_EQ(form->document().undoStack()->count(), steps + 1);
    EXPECT_EQ(form->document().undoStack()->undoText(), QStringLiteral("Take baseline 1 value"));
    EXPECT_FALSE(Data(kWindtrap, kCost, Qt::BackgroundRole).isValid());
    DiffersOnly()->setChecked(true);
    EXPECT_EQ(Count(), QStringLiteral("0 of 86 units"));
    Trigger("Undo1");
    EXPECT_EQ(Current(kWindtrap).Cost, "555");
    // Lets work posted by the undo run before the count is read. The filter is still on from
    // above, so the windtrap reappears in it.
    QCoreApplication::processEvents();
    EXPECT_EQ(Count(), QStringLiteral("1 of 86 units"));

    // Another program changes the baseline: it is read again.
    Write(baselinePath, WithValue(ExampleRules(), "[ATSmWindtrap]", "Cost", "555"));
    // The change on disk is noticed some time later through the event loop, so the test waits for
    // the new value instead of checking at once.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Baseline().value(kWindtrap, rules::Field::Cost) == "555"; }));
    EXPECT_EQ(Count(), QStringLiteral("0 of 86 units"));

    Trigger("Closebaseline1");
    EXPECT_FALSE(Baseline().isOpen());
    EXPECT_TRUE(view->isColumnHidden(kBaselineCost));
    // The filter was still on when the baseline was closed, so this shows that closing turns it
    // off as well.
    EXPECT_FALSE(DiffersOnly()->isChecked());
    EXPECT_FALSE(TakeBaseline()->isEnabled());
    EXPECT_FALSE(PointOf(kWindtrap)->baseline);
    EXPECT_TRUE(Edit("ACost")->toolTip().isEmpty());
}

TEST_F(BaselineTest, TheReviewGivesTheBaselineValue) {
    Start();
    // The values are cost, then build time. Passing the current build time back leaves the cost as
    // the one change to review.
    form->document().setValues(kConYard, {"1", Current(kConYard).BuildTime});
    // Built before a baseline is open, to see the column hidden. The second dialog is built
    // afterwards, so the test asks nothing of a dialog that is already open.
    app::ReviewDialog without(
        form->document(), [] {}, form.get());
    EXPECT_TRUE(
        without.findChild<QTreeWidget*>()->isColumnHidden(app::ReviewDialog::BaselineColumn));

    CompareWith(baselinePath);
    app::ReviewDialog review(
        form->document(), [] {}, form.get());
    auto* list = review.findChild<QTreeWidget*>(QStringLiteral("ReviewView"));
    EXPECT_FALSE(list->isColumnHidden(app::ReviewDialog::BaselineColumn));
    // The windtrap's 555 is already in the file on disk and is no unsaved change, so ConYard is
    // the one entry although the windtrap also differs from the baseline.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(app::ReviewDialog::BaselineColumn),
              QString::fromLatin1(ValueIn(ExampleRules(), "[ATConYard]", "Cost")));
}

// Each refused file says why in the error box and leaves no baseline; none is written to.
TEST_F(BaselineTest, AFileThatCannotServeIsRefused) {
    const QString edited = dir.filePath(QStringLiteral("Rules.txt"));
    const QString link = dir.filePath(QStringLiteral("game/Same.txt"));
    // A hard link is the same file under a second path, so comparing paths would not reveal it.
    // The refusal has to come from the identity of the file.
    std::filesystem::create_hard_link(edited.toStdString(), link.toStdString());
    const QString lineFeeds = dir.filePath(QStringLiteral("game/LF.txt"));
    Write(lineFeeds, ExampleRules().replace("\r\n", "\n"));
    const QString other = dir.filePath(QStringLiteral("game/Other.txt"));
    // Has a section and proper line ends, so the lack of a unit's section is what is left to
    // refuse it for.
    Write(other, "[General]\r\nCost = 5\r\n");
    struct Case {
        QString file;
        QString error;
    };
    std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("gone.txt")), QStringLiteral("File not found.")},
        {dir.filePath(QStringLiteral("game")),
         QStringLiteral("The baseline must be a rules file, not a folder.")},
        {lineFeeds, app::lineFeedOnlyText()},
        {other, QStringLiteral("The baseline is not a rules file: it has no section of a "
                               "catalogued unit.")},
        {edited, QStringLiteral("The baseline is the rules file edited itself.")},
        {link, QStringLiteral("The baseline is the rules file edited itself.")},
    };
#ifndef Q_OS_WIN
    const QString fifo = dir.filePath(QStringLiteral("game/Rules.fifo"));
    // Opening a pipe for reading normally blocks until something opens it for writing, so a
    // program that opened it before looking at its kind would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({fifo, QStringLiteral("Not a plain file.")});
#endif
    // Read before the editor starts, to be compared at the end with what the refused files hold
    // then.
    const QByteArray editedBytes = Read(edited);
    const QByteArray lineFeedBytes = Read(lineFeeds);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Cleared for each file, so the comparison below demands exactly one error from this
        // attempt. The details are not cleared, which is why the last one is looked at.
        modal.errors.clear();
        CompareWith(c.file);
        ASSERT_EQ(modal.errors, QStringList{c.error});
        EXPECT_TRUE(modal.details.last().contains(QDir::toNativeSeparators(c.file)));
        EXPECT_FALSE(Baseline().isOpen());
        EXPECT_FALSE(Find<QAction>("Closebaseline1")->isEnabled());
    }
    EXPECT_EQ(Read(edited), editedBytes);
    EXPECT_EQ(Read(lineFeeds), lineFeedBytes);
}

TEST_F(BaselineTest, TheNextStartOnTheFileComparesWithItAgain) {
    Start();
    CompareWith(baselinePath);
    ASSERT_TRUE(Baseline().isOpen());
    // Ends the first session. The next Start opens the same edited file, and the baseline must
    // come back without being chosen again.
    form.reset();

    Start();
    ASSERT_TRUE(Baseline().isOpen());
    EXPECT_EQ(Baseline().file(), app::toPath(baselinePath));
    EXPECT_TRUE(StatusMessage().contains(QStringLiteral("as last time")))
        << StatusMessage().toStdString();
    // Closing by hand also ends the remembering: the third start has no baseline and reports no
    // error about one.
    Trigger("Closebaseline1");
    form.reset();

    Start();
    EXPECT_FALSE(Baseline().isOpen());
    EXPECT_TRUE(modal.errors.isEmpty());
}

// Saving over the baseline makes it the file edited: the comparison ends there, and the next
// start on that file has no baseline to refuse.
TEST_F(BaselineTest, SavingOverTheBaselineEndsTheComparison) {
    Start();
    CompareWith(baselinePath);
    ASSERT_TRUE(Baseline().isOpen());
    modal.fileToSaveAs = baselinePath;
    Trigger("Saveas1");
    EXPECT_FALSE(Baseline().isOpen());
    form.reset();

    // Here the former baseline is itself the file to edit. Had it still been remembered as its own
    // baseline, the start would refuse it and show an error.
    StartWith({QStringLiteral("krvn-ie"), baselinePath});
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'\n').toStdString();
    EXPECT_FALSE(Baseline().isOpen());
}

TEST_F(BaselineTest, TheCommandLineNamesTheBaseline) {
    StartWith({QStringLiteral("krvn-ie"), QStringLiteral("--baseline"), baselinePath});
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'\n').toStdString();
    EXPECT_TRUE(Baseline().isOpen());
    // The edited file has 555 for this cost, so the original value shows that it was read from the
    // file named on the command line.
    EXPECT_EQ(Baseline().value(kWindtrap, rules::Field::Cost), windtrapCost.toStdString());
    EXPECT_TRUE(StatusMessage().contains(QStringLiteral("Comparing with the baseline")));
}

}  // namespace
