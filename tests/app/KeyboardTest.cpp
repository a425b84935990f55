// The editor by keyboard and on a small screen: the menus' shortcuts and access keys, the About
// box's keys and its place in front of the main window, the window's minimum size, and links the
// desktop cannot open.
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "EditorFixture.h"
#include "app/Modal.h"
#include "app/StdControls.h"
#include "app/Unit2.h"
#include "rules/Rules.h"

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

// Every menu and command has an access key of its own within its menu, and shows exactly
// its caption once the ampersand that marks the key is taken out.
TEST_F(EditorTest, MenusShowTheirCaptionsWithAccessKeys) {
    WriteRules(ExampleRules());
    Start();
    const QList<QPair<QString, QStringList>> expected = {
        {QStringLiteral("File"),
         {QStringLiteral("Open..."), QStringLiteral("Save file"), QStringLiteral("Save as..."),
          QStringLiteral("Recent files"), QStringLiteral("Exit")}},
        {QStringLiteral("Edit"), {QStringLiteral("Undo"), QStringLiteral("Redo")}},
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

// However small the window is made, every page's editing group stays whole inside it, so
// that all its fields and buttons can be reached.
TEST_F(EditorTest, TheWindowCannotHideTheEditingGroup) {
    WriteRules(ExampleRules());
    Start();
    const QSize designed = form->size();
    form->resize(200, 150);
    QCoreApplication::processEvents();
    for (int page = 1; page <= 4; ++page) {
        ShowPage(page);
        auto* group = Find<QGroupBox>(qPrintable(QStringLiteral("GroupBox%1").arg(page)));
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
    QTest::mouseClick(about->findChild<app::TLabel*>(QStringLiteral("Label3")), Qt::LeftButton);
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
