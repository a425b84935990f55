// The editor by keyboard and on a small screen: the menus' shortcuts and access keys, the About
// box's keys and its place in front of the main window, the window's minimum size, and links the
// desktop cannot open.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "app/Modal.h"
#include "app/Unit2.h"
#include "rules/Rules.h"
#include "stdcontrols/StdControls.h"

// Ctrl+S saves from wherever the focus is, as File > Save file does.
TEST_F(EditorTest, CtrlSSavesTheFile) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(3, QStringLiteral("Vehicles"), QStringLiteral("Laser tank"));
    Type("OCost", QStringLiteral("1500"));
    QTest::keyClick(Edit("OCost"), Qt::Key_Return);
    Activate();
    QTest::keyClick(Edit("OBuildTime"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(RulesOnDisk(), WithValue(rules, "[ORLaserTank]", "Cost", "1500"));
    EXPECT_EQ(Find<QAction>("Savefile1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Find<QAction>("Open1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

// A box or dialog in front of the main window hands the keyboard back to it when it closes,
// whatever key closes it: the very next Ctrl+S saves. Without a window manager to give the
// activation back (the offscreen platform, an X server on its own), no window would be active,
// and a menu's shortcut would reach nothing until the window was clicked.
TEST_F(EditorTest, CtrlSSavesAtOnceAfterABoxOrDialogCloses) {
    struct Case {
        const char* what;
        Qt::Key opens;  // with Ctrl
        bool readOnly;  // the save fails, so that the error box shows
        Qt::Key closes;
        QString shown;  // the box's text, or the dialog's caption
    };
    const Case cases[] = {
        {"error box, Return", Qt::Key_S, true, Qt::Key_Return,
         QStringLiteral("File access denied.")},
        {"error box, Escape", Qt::Key_S, true, Qt::Key_Escape,
         QStringLiteral("File access denied.")},
        {"open dialog, Escape", Qt::Key_O, false, Qt::Key_Escape,
         QStringLiteral("Open rules file")},
    };
    const QString file = dir.filePath(QStringLiteral("Rules.txt"));
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    app::Modal::install(nullptr);  // the real ones, closed by their keys below
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    int cost = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray saved = ValueIn(RulesOnDisk(), "[ATSmWindtrap]", "Cost");
        Type("ACost", QString::number(++cost));
        QTest::keyClick(Edit("ACost"), Qt::Key_Return);
        Activate();
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
        }
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window) {
                return;
            }
            closer.stop();
            auto* box = qobject_cast<QMessageBox*>(window);
            shown = box ? box->text() : window->windowTitle();
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, c.closes);
        });
        closer.start(0);
        QTest::keyClick(Edit("ACost"), c.opens, Qt::ControlModifier);
        closer.stop();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ValueIn(RulesOnDisk(), "[ATSmWindtrap]", "Cost"), saved);
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        // What the event loop delivers before the next key arrives.
        QCoreApplication::processEvents();
        QTest::keyClick(Edit("ACost"), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ValueIn(RulesOnDisk(), "[ATSmWindtrap]", "Cost"), QByteArray::number(cost));
    }
}

// Every menu and command has an access key of its own within its menu, and shows exactly
// its caption once the ampersand that marks the key is taken out.
TEST_F(EditorTest, MenusShowTheirCaptionsWithAccessKeys) {
    WriteRules(ExampleRules());
    Start();
    const QList<QPair<QString, QStringList>> expected = {
        {QStringLiteral("File"),
         {QStringLiteral("Open..."), QStringLiteral("Save file"), QStringLiteral("Save as..."),
          QStringLiteral("Revert to saved"), QStringLiteral("Export changes..."),
          QStringLiteral("Import changes..."), QStringLiteral("Compare with..."),
          QStringLiteral("Close baseline"), QStringLiteral("Recent files"),
          QStringLiteral("Exit")}},
        {QStringLiteral("Edit"),
         {QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Find unit..."),
          QStringLiteral("Review changes...")}},
        {QStringLiteral("View"), {QStringLiteral("All units")}},
        {QStringLiteral("Help"), {QStringLiteral("Homepage"), QStringLiteral("About")}},
    };
    const auto shown = [](const QAction* action) {
        QString text = action->text();
        return text.remove(u'&');
    };
    const auto accessKeys = [](const QList<QAction*>& actions) {
        QStringList keys;
        for (const QAction* action : actions) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
            EXPECT_FALSE(keys.contains(key.toString())) << action->text().toStdString();
            keys.append(key.toString());
        }
    };
    QMenuBar* bar = form->menuBar();
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), expected.size());
    accessKeys(menus);
    for (qsizetype m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(shown(menus[m]), expected[m].first);
        const QList<QAction*> items = menus[m]->menu()->actions();
        QStringList captions;
        for (const QAction* item : items) {
            captions.append(shown(item));
        }
        EXPECT_EQ(captions, expected[m].second);
        accessKeys(items);
    }
}

// The About box is a dialog of the main window: in front of it, and gone when it closes.
// Escape, Return and the keypad's Enter close it as "Close" does.
TEST_F(EditorTest, TheAboutBoxClosesByKeyAndWithTheMainWindow) {
    WriteRules(ExampleRules());
    Start();
    auto* about = form->findChild<app::TForm2*>(QStringLiteral("Form2"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowType(), Qt::Dialog);
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        Trigger("About1");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        EXPECT_EQ(about->windowHandle()->transientParent(), form->windowHandle());
        QWidget* target = about->focusWidget() ? about->focusWidget() : about;
        QTest::keyClick(target, key, modifiers);
        EXPECT_FALSE(about->isVisible()) << key;
    }

    Trigger("About1");
    ASSERT_TRUE(about->isVisible());
    form->close();
    EXPECT_FALSE(about->isVisible());
}

// However small the window is made, every page's editing group fits whole inside it once
// the page is scrolled to it, so that all its fields and buttons can be reached.
TEST_F(EditorTest, TheWindowCannotHideTheEditingGroup) {
    WriteRules(ExampleRules());
    Start();
    const QSize designed = form->size();
    form->resize(200, 150);
    QCoreApplication::processEvents();
    for (int page = 1; page <= 4; ++page) {
        ShowPage(page);
        auto* group = Find<QGroupBox>(qPrintable(QStringLiteral("GroupBox%1").arg(page)));
        for (QWidget* w = group->parentWidget(); w; w = w->parentWidget()) {
            if (auto* scroller = qobject_cast<QScrollArea*>(w)) {
                scroller->ensureWidgetVisible(group, 0, 0);
                break;
            }
        }
        EXPECT_EQ(group->visibleRegion(), QRegion(group->rect())) << page;
        for (QPushButton* button : group->findChildren<QPushButton*>()) {
            EXPECT_EQ(button->visibleRegion(), QRegion(button->rect()))
                << page << " " << button->objectName().toStdString();
        }
    }
    // The size the window was designed with stays allowed.
    form->resize(designed);
    EXPECT_EQ(form->size(), designed);
}

// When the desktop cannot open the home page or the mail link, a box says so and shows the
// address, which the real box lets the user select and copy.
TEST_F(EditorTest, ALinkTheDesktopCannotOpenIsShownToCopy) {
    WriteRules(ExampleRules());
    Start();
    modal.desktopOpensLinks = false;
    Trigger("Homepage1");
    Trigger("About1");
    auto* about = form->findChild<app::TForm2*>(QStringLiteral("Form2"));
    QTest::mouseClick(about->findChild<stdcontrols::TLabel*>(QStringLiteral("Label3")),
                      Qt::LeftButton);
    EXPECT_EQ(modal.opened, QList<QUrl>({app::kHomePage, app::kMakerMail}));
    ASSERT_EQ(modal.warnings.size(), 2);
    EXPECT_TRUE(modal.warnings[0].contains(QStringLiteral("https://korvane.example/krvn-ie/")))
        << modal.warnings[0].toStdString();
    EXPECT_TRUE(modal.warnings[1].contains(QStringLiteral("\nkrvn-ie@korvane.example")))
        << modal.warnings[1].toStdString();
    EXPECT_EQ(modal.captions, QStringList(2, QStringLiteral("Korvane - Ini Editor")));

    auto box = app::messageBox(QMessageBox::Warning, modal.captions[0], modal.warnings[0],
                               QString(), nullptr);
    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), modal.warnings[0]);
    EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));

    // A desktop that opens them shows no box.
    modal.desktopOpensLinks = true;
    Trigger("Homepage1");
    EXPECT_EQ(modal.warnings.size(), 2);
}
