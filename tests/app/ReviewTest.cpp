// Review changes and Revert to saved: every unsaved value listed with the file's value beside
// it, one flagged when the file changed under it; each reverted alone, or all at once, as one
// undo step that Undo takes back.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "EditorFixture.h"
#include "app/Document.h"
#include "app/ReviewDialog.h"
#include "rules/Rules.h"

namespace {

// These tests put unsaved values into the document with setValues, take them back through the
// Revert1 action or a row's button in the review dialog, and read the outcome from Current,
// Loaded, the undo text and the file on disk. The rules are written before Start, so that Loaded
// has values to compare with. The two constants are the unit indexes passed to all of these.
constexpr int kConYard = 13;
constexpr int kWindtrap = 14;

TEST_F(EditorTest, RevertToSavedTakesBackEveryKeptValueAsOneStep) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    auto* revert = Find<QAction>("Revert1");
    EXPECT_FALSE(revert->isEnabled());
    // setValues takes cost and build time together. Passing the current build time leaves only the
    // yard's cost unsaved, so three values are unsaved once the windtrap's two are set.
    form->document().setValues(kConYard, {"1", Current(kConYard).BuildTime});
    form->document().setValues(kWindtrap, {"2", "3"});
    EXPECT_TRUE(revert->isEnabled());

    Trigger("Revert1");
    EXPECT_EQ(Current(kConYard).Cost, Loaded(kConYard).Cost);
    EXPECT_EQ(Current(kWindtrap).BuildTime, Loaded(kWindtrap).BuildTime);
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(revert->isEnabled());
    EXPECT_EQ(form->document().undoStack()->undoText(), QStringLiteral("Revert to saved"));
    // A single Undo must bring back both units. With a step for each unit, one of the two checks
    // below would fail.
    Trigger("Undo1");
    EXPECT_EQ(Current(kConYard).Cost, "1");
    EXPECT_EQ(Current(kWindtrap).BuildTime, "3");
    // The whole file is compared, so the save may change these three values and nothing else.
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), WithValue(WithValue(WithValue(rules, "[ATConYard]", "Cost", "1"),
                                                 "[ATSmWindtrap]", "Cost", "2"),
                                       "[ATSmWindtrap]", "BuildTime", "3"));
}

TEST_F(EditorTest, ReviewListsEachUnsavedValueAndRevertsOne) {
    WriteRules(ExampleRules());
    Start();
    form->document().setValues(kConYard, {"1", Current(kConYard).BuildTime});
    form->document().setValues(kWindtrap, {"2", Current(kWindtrap).BuildTime});
    // Another program changes the construction yard's cost under the kept one.
    rules::RulesDocument other = rules::loadRulesFile(dir.filePath("Rules.txt").toStdString());
    // This goes round the form, which can learn of 4300 only from the disk.
    other.setValue(kConYard, rules::Field::Cost, "4300");
    rules::saveRulesFile(other);
    // The document notices the change some time later, and the dialog's note depends on it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->document().values().inFile(kConYard).Cost == "4300"; }));

    // The dialog's save callback only counts here, so the click on ReviewSave writes nothing.
    int saves = 0;
    app::ReviewDialog review(
        form->document(), [&] { ++saves; }, form.get());
    auto* view = review.findChild<QTreeWidget*>(QStringLiteral("ReviewView"));
    ASSERT_EQ(view->topLevelItemCount(), 2);
    const QTreeWidgetItem* yard = view->topLevelItem(0);
    using Review = app::ReviewDialog;
    EXPECT_EQ(yard->text(Review::UnitColumn), QStringLiteral("Atreides/Construction yard"));
    EXPECT_EQ(yard->text(Review::ValueColumn), QStringLiteral("cost"));
    EXPECT_EQ(yard->text(Review::InFileColumn), QStringLiteral("4300"));
    EXPECT_EQ(yard->text(Review::KeptColumn), QStringLiteral("1"));
    EXPECT_EQ(yard->text(Review::NoteColumn), QStringLiteral("the file now says 4300"));
    EXPECT_TRUE(view->topLevelItem(1)->text(Review::NoteColumn).isEmpty());

    qobject_cast<QPushButton*>(view->itemWidget(view->topLevelItem(1), Review::RevertColumn))
        ->click();
    EXPECT_EQ(Current(kWindtrap).Cost, Loaded(kWindtrap).Cost);
    EXPECT_EQ(form->document().undoStack()->undoText(),
              QStringLiteral("Revert Atreides/Windtrap cost"));
    // The list is counted only after pending events have run, so a refresh queued by the click is
    // included.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->topLevelItemCount(), 1);
    review.findChild<QPushButton*>(QStringLiteral("ReviewSave"))->click();
    EXPECT_EQ(saves, 1);
}

}  // namespace
