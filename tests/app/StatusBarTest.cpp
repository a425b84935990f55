// The status bar is there from the start and tells what just happened: a message gives way to
// the next change, one too long for the bar is cut short with the whole of it in the tooltip,
// and how many values are not saved stands beside it all the time.
#include <QLabel>
#include <QStatusBar>

#include "EditorFixture.h"
#include "app/StatusLine.h"

namespace {

QString UnsavedCount(const app::TForm1& form) {
    return form.findChild<QLabel*>(QStringLiteral("UnsavedCount"))->text();
}

TEST_F(EditorTest, TheStatusBarTellsWhatJustHappened) {
    WriteRules(ExampleRules());
    Start();
    const QSize window = form->size();
    EXPECT_TRUE(form->statusBar()->isVisible());
    EXPECT_TRUE(UnsavedCount(*form).isEmpty());

    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("42"));
    Type("ABuildTime", QStringLiteral("43"));
    Press("Button1");
    EXPECT_EQ(UnsavedCount(*form), QStringLiteral("2 unsaved values"));
    Trigger("Undo1");
    EXPECT_TRUE(StatusMessage().startsWith(QStringLiteral("Undone: Set Atreides/Windtrap")));
    EXPECT_EQ(form->size(), window);  // the first message did not make the window grow
    EXPECT_TRUE(UnsavedCount(*form).isEmpty());

    // The next change clears what the last one said.
    Trigger("Redo1");
    Type("ACost", QStringLiteral("44"));
    Press("Button1");
    EXPECT_TRUE(StatusMessage().isEmpty()) << StatusMessage().toStdString();
    EXPECT_EQ(UnsavedCount(*form), QStringLiteral("2 unsaved values"));
    Trigger("Savefile1");
    EXPECT_TRUE(UnsavedCount(*form).isEmpty());
}

TEST_F(EditorTest, AMessageTooLongForTheBarIsCutWithTheWholeInItsTooltip) {
    WriteRules(ExampleRules());
    Start();
    auto* line = Find<app::StatusLine>("StatusMessage");
    const QString shortText = QStringLiteral("Saved");
    line->setMessage(shortText);
    EXPECT_EQ(line->text(), shortText);
    EXPECT_TRUE(line->toolTip().isEmpty());

    const QString longText = QStringLiteral(
        "Saved. The rules file also has 3 other names (hard "
        "links), which keep the content they had before, "
        "and this sentence goes on well past the window");
    line->setMessage(longText);
    EXPECT_NE(line->text(), longText);
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
    EXPECT_EQ(line->toolTip(), longText);
    EXPECT_EQ(line->message(), longText);
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
}

}  // namespace
