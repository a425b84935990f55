// The start: form files, pictures, the rules file read at start or missing, and the frame's
// menu commands (About, Homepage, Exit).
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "app/Unit2.h"
#include "controls/Outlook.h"
#include "forms/DockLayout.h"
#include "rules/Rules.h"
#include "stdcontrols/StdControls.h"

using controls::TOutlook;

// Nearly all tests here write a rules file, call Start() to build the main window and then drive
// it through the fixture's helpers. Messages, captions and opened addresses are read back from
// modal, whose lists grow as a test runs, so what is expected of them depends on the steps before.
// WriteRules has to come before Start, because a missing file is reported during Start. Widgets
// are found by object name, so a name changed in a form file breaks the lookup here.
TEST_F(EditorTest, FormFilesBuildTheWindowsWithTheirPictures) {
    // Qt reads JPEG through an image plugin; without it the picture checks below would fail with
    // no hint of the cause.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    WriteRules(ExampleRules());
    Start();
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE"));
    auto* pages = Find<QTabWidget>("PageControl1");
    EXPECT_EQ(pages->geometry(), QRect(0, 0, 529, 529));
    EXPECT_EQ(pages->currentIndex(), 0);
    // The loop below indexes Factions() by tab number, so a differing count has to stop the test
    // here.
    ASSERT_EQ(size_t(pages->count()), rules::Factions().size());
    for (int i = 0; i < pages->count(); ++i) {
        EXPECT_EQ(pages->tabText(i), QString::fromLatin1(rules::Factions()[size_t(i)].name));
    }
    // One entry per page, at page - 1. The items add up to 25 + 26 + 25 + 10 = 86, the size of the
    // unit catalogue.
    const int groups[] = {4, 4, 4, 5};
    const int items[] = {25, 26, 25, 10};
    for (int page = 1; page <= 4; ++page) {
        auto* outlook = Find<TOutlook>(qPrintable(QStringLiteral("Outlook%1").arg(page)));
        EXPECT_EQ(outlook->ActiveTab(), 1);
        // The form file docks the sidebar to its page's left edge.
        EXPECT_EQ(forms::DockLayout::alignOf(outlook), forms::Align::Left);
        // Count(0) is the number of groups and Count(g) the number of items in group g. Both are
        // numbered from 1, so the loops run up to and including the count.
        ASSERT_EQ(outlook->Items()->Count(0), groups[page - 1]);
        int total = 0;
        for (int g = 1; g <= outlook->Items()->Count(0); ++g) {
            for (int j = 1; j <= outlook->Items()->Count(g); ++j, ++total) {
                const QImage* icon = outlook->Items()->ItemPicture(g, j);
                ASSERT_TRUE(icon && !icon->isNull());
                EXPECT_EQ(icon->size(), QSize(32, 32));
            }
        }
        EXPECT_EQ(total, items[page - 1]);
        EXPECT_EQ(Find<QGroupBox>(qPrintable(QStringLiteral("GroupBox%1").arg(page)))->geometry(),
                  QRect(136, 104, 377, 393));
    }
    for (int n = 1; n <= 12; ++n) {
        auto* image = Find<stdcontrols::TImage>(qPrintable(QStringLiteral("Image%1").arg(n)));
        // Images 1, 3, 5 and 7 are the wide ones; 9 and 11 are odd too but lie past 7, so they are
        // 75 by 75 like the even ones.
        const QSize expected = n % 2 == 1 && n <= 7 ? QSize(300, 24) : QSize(75, 75);
        EXPECT_EQ(image->Picture().size(), expected) << n;
    }
    // The About box is already a child of the main window before About is chosen, only hidden. Its
    // Image1 is looked up from the box itself, since the main window has an Image1 too.
    auto* about = form->findChild<app::TForm2*>(QStringLiteral("Form2"));
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(
        about->findChild<stdcontrols::TImage*>(QStringLiteral("Image1"))->Picture().isNull());
}

TEST_F(EditorTest, MissingRulesFileShowsOneBoxThenTheWindowWorks) {
    Start();
    ASSERT_EQ(modal.errors, QStringList{QStringLiteral("File not found.")});
    EXPECT_EQ(modal.captions, QStringList{QStringLiteral("Korvane - Ini Editor")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(modal.overTheWindow, QList<bool>{true});  // the window first, the box over it

    // Without rules a click still sets the group's title, but no unit counts as selected, hence
    // -1.
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    EXPECT_EQ(GroupTitle(1), QStringLiteral("Windtrap"));
    EXPECT_EQ(form->page(1).SelectedUnit(), -1);

    // Saving adds a second message to the one from the start, and must not create the missing
    // file.
    Trigger("Savefile1");
    EXPECT_EQ(modal.errors.size(), 2);
    EXPECT_EQ(modal.errors.last(), QStringLiteral("File not found."));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Rules.txt"))));
}

TEST_F(EditorTest, AboutShowsOneBoxInFrontAndCloseHidesIt) {
    WriteRules(ExampleRules());
    Start();
    Trigger("About1");
    Trigger("About1");
    const auto boxes = form->findChildren<app::TForm2*>();
    ASSERT_EQ(boxes.size(), 1);
    app::TForm2* about = boxes.first();
    // windowHandle(), used below, is null until the native window has been created.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(about->geometry(), QRect(199, 131, 392, 250));
    // A window with the main window as transient parent stays in front of it; the offscreen
    // platform used here cannot show stacking or activation itself.
    EXPECT_EQ(about->windowHandle()->transientParent(), form->windowHandle());

    QTest::mouseClick(about->findChild<stdcontrols::TLabel*>(QStringLiteral("Label3")),
                      Qt::LeftButton);
    EXPECT_EQ(modal.opened, QList<QUrl>{app::kMakerMail});

    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    // The same pointer is used again: closing only hides the box, and About shows that one once
    // more.
    Trigger("About1");
    EXPECT_TRUE(about->isVisible());
}

TEST_F(EditorTest, HomepageAsksTheShellToOpenTheMakersPage) {
    WriteRules(ExampleRules());
    Start();
    Trigger("Homepage1");
    EXPECT_EQ(modal.opened, QList<QUrl>{app::kHomePage});
    EXPECT_TRUE(modal.errors.isEmpty());
}

TEST_F(EditorTest, ExitDropsUnsavedEditsWithoutAQuestion) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("1"));
    Press("Button4");
    // Shows that the edit was really kept; otherwise the unchanged file at the end would prove
    // nothing. Unit 25 is the Harkonnen scout.
    ASSERT_EQ(Current(25).Cost, "1");
    // Exit ends the event loop, even with the About box open; the watchdog only bounds the
    // wait should it not.
    Trigger("About1");
    // A quit asked for before exec() has no effect, so Exit is queued to run once the loop has
    // started.
    QTimer::singleShot(0, form.get(), [this] { Trigger("Exit1"); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 1 tells a timeout from a real Exit, for which exec() returns 0.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(modal.errors.isEmpty());
    EXPECT_EQ(RulesOnDisk(), rules);
}

TEST_F(EditorTest, TabGoesFromCostToSetResetBuildTimeAndDefault) {
    WriteRules(ExampleRules());
    Start();
    // Tab passes over widgets that are not visible, so the page has to be in front first.
    ShowPage(3);
    Edit("OCost")->setFocus();
    QStringList order{form->focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        // The focused widget is asked for anew at each step, since every Tab moves it; four
        // presses after the starting field give five names.
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        order.append(form->focusWidget()->objectName());
    }
    EXPECT_EQ(order, QStringList({"OCost", "Button7", "Button8", "OBuildTime", "Button9"}));
}
