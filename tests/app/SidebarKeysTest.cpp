// The editor without a mouse: Tab reaches each page's sidebar before its editing group, the
// sidebar's keys scroll, pick units and open groups, and a screen reader finds every icon by
// its caption. Keys make and destroy no widgets.
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "../support/Pixels.h"
#include "EditorFixture.h"
#include "controls/FlatImage.h"
#include "controls/Outlook.h"
#include "rules/Rules.h"

using controls::TFlatImage;
using controls::TOutlook;

namespace {

// These tests work each page's TOutlook with simulated keys and clicks, then check the focus, the
// shown items, the picked unit, the accessible names and the set of live objects. The tests that
// move the focus first make the window active, because Qt gives keyboard focus only within an
// active window. Pages count from 1 and their widgets are found by numbered names, so stem
// "Outlook" and number 3 give "Outlook3", while the faction table is indexed from 0.
QByteArray named(const char* stem, int number) {
    return stem + QByteArray::number(number);
}

// The shown items' captions, top to bottom, each with its slot's top.
QList<std::pair<QString, int>> shownItems(const TOutlook* outlook) {
    QList<std::pair<QString, int>> shown;
    const auto* box = outlook->findChild<QWidget*>(QStringLiteral("FItemBox"));
    // Only direct children are item panels. A deeper search would also return the widgets inside
    // them, and an icon has no TFlatImage child to read a caption from.
    for (QWidget* panel : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!panel->isHidden()) {
            shown.append({panel->findChild<TFlatImage*>()->StrValue(), panel->y()});
        }
    }
    // Child order need not be screen order, so the slots are sorted by their tops.
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return shown;
}

}  // namespace

// Adds sidebar helpers to the shared fixture, each taking a page number from 1 to 4.
class KeyboardTest : public EditorTest {
  protected:
    TOutlook* Sidebar(int page) const { return Find<TOutlook>(named("Outlook", page)); }

    // Tab from wherever the focus is until it lands on the page's sidebar.
    void TabToSidebar(int page) {
        // Each Tab goes to whichever widget has the focus at that moment. The limit of 20 ends the
        // loop if the sidebar is never reached, and no key is sent if it already has the focus.
        for (int i = 0; i < 20 && !Sidebar(page)->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_TRUE(Sidebar(page)->hasFocus()) << "Tab does not reach Outlook" << page;
    }
    // Keys go straight to the sidebar, not to the focused widget, so this does not show that the
    // sidebar has the focus; TabToSidebar does.
    void Key(int page, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(Sidebar(page), key, modifiers);
        }
    }
};

TEST_F(KeyboardTest, TabReachesEachPagesSidebarJustBeforeItsEditingGroup) {
    WriteRules(ExampleRules());
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        ShowPage(page);
        TabToSidebar(page);
        // The page's edits are named after its faction's letter.
        const QByteArray p(1, rules::Factions()[size_t(page - 1)].letter);
        // Each page has three buttons, numbered on from the page before: page 2 has Button4,
        // Button5 and Button6. The list is in the expected Tab order.
        const QList<QWidget*> group = {
            Edit(p + "Cost"), Find<QWidget>(named("Button", 3 * page - 2)),
            Find<QWidget>(named("Button", 3 * page - 1)), Edit(p + "BuildTime"),
            Find<QWidget>(named("Button", 3 * page))};
        for (QWidget* next : group) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        // Five steps back undo the five forward, so the sidebar is also the stop just before the
        // group in reverse.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        }
        EXPECT_TRUE(Sidebar(page)->hasFocus());
    }
}

// The first group of the first page has 12 items, six of them shown at a time.
TEST_F(KeyboardTest, DownSixTimesScrollsAsSixSpinClicksAndEnterPicksTheUnit) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TOutlook* outlook = Sidebar(1);
    TabToSidebar(1);
    Key(1, Qt::Key_Down, {}, 6);
    // Taken before Return, so it records the scrolling alone. After six steps the top slot holds
    // the seventh of the 12 items.
    const auto byKeys = shownItems(outlook);
    Key(1, Qt::Key_Return);
    EXPECT_EQ(GroupTitle(1), QStringLiteral("Rocket turret"));
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    ASSERT_GE(form->page(1).SelectedUnit(), 0);
    EXPECT_EQ(rules::UnitCatalogue[size_t(form->page(1).SelectedUnit())].Header,
              "[ATRocketTurret]");
    EXPECT_EQ(Edit("ACost")->text().toLatin1(), ValueIn(rules, "[ATRocketTurret]", "Cost"));

    // Opening the group again puts its list back at the top, so the spin clicks start where the
    // keys did.
    outlook->setActiveTab(1);
    auto* up = outlook->findChild<QWidget*>(QStringLiteral("FSpinButton"))
                   ->findChild<QToolButton*>(QStringLiteral("Up"));
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(up, Qt::LeftButton);
    }
    EXPECT_EQ(shownItems(outlook), byKeys);
    // Equal lists alone would also pass if neither way scrolled, so the expected top item and the
    // full six slots are checked too.
    EXPECT_EQ(byKeys.first(), std::make_pair(QStringLiteral("Rocket turret"), 0));
    EXPECT_EQ(byKeys.size(), 6);
}

// The mouse's way stays as quick as it was: with the focus in the cost field, a click on an
// icon picks the unit and leaves the focus there, so its cost is typed over at once.
TEST_F(KeyboardTest, ClickingAnIconLeavesTheFocusInTheCostField) {
    WriteRules(ExampleRules());
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(Edit("HCost"), Qt::LeftButton);
    ClickItem(2, QStringLiteral("Vehicles"), QStringLiteral("Buzzsaw"));
    ASSERT_TRUE(Edit("HCost")->hasFocus());
    EXPECT_FALSE(Sidebar(2)->hasFocus());
    // Ctrl+A selects the old cost so that the typed digits replace it, and Return commits the
    // value that Current then reads.
    QTest::keyClick(Edit("HCost"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Edit("HCost"), QStringLiteral("777"));
    QTest::keyClick(Edit("HCost"), Qt::Key_Return);
    EXPECT_EQ(Current(size_t(form->page(2).SelectedUnit())).Cost, "777");
    EXPECT_EQ(rules::UnitCatalogue[size_t(form->page(2).SelectedUnit())].Header, "[HKBuzzsaw]");
}

TEST_F(KeyboardTest, CtrlDownOpensTheNextGroupAndReportsIt) {
    WriteRules(ExampleRules());
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ShowPage(4);
    TOutlook* outlook = Sidebar(4);
    QStringList reported;
    // Set before the key is sent, so the list holds every report the key causes. Comparing it with
    // a single "Ix" also rules out a second report for the same change.
    outlook->OnTabChange = [&](QObject* sender, const QString& item) {
        EXPECT_EQ(sender, outlook);
        reported.append(item);
    };
    TabToSidebar(4);
    Key(4, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(outlook->ActiveTab(), 2);
    EXPECT_EQ(reported, QStringList{QStringLiteral("Ix")});
    EXPECT_EQ(shownItems(outlook).first().first, QStringLiteral("Projector"));
    // Down moves from Projector, the group's first item, to Infiltrator, and Space picks it just
    // as Return does elsewhere.
    Key(4, Qt::Key_Down);
    Key(4, Qt::Key_Space);
    EXPECT_EQ(GroupTitle(4), QStringLiteral("Infiltrator"));
}

TEST_F(KeyboardTest, ScreenReaderFindsEverySidebarAndIconByName) {
    WriteRules(ExampleRules());
    Start();
    for (int page = 1; page <= 4; ++page) {
        TOutlook* outlook = Sidebar(page);
        QAccessibleInterface* sidebar = QAccessible::queryAccessibleInterface(outlook);
        ASSERT_NE(sidebar, nullptr);
        EXPECT_EQ(sidebar->role(), QAccessible::List);
        EXPECT_EQ(sidebar->text(QAccessible::Name),
                  QString::fromLatin1(rules::Factions()[size_t(page - 1)].name) +
                      QStringLiteral(" units"));
        QStringList names;
        // findChildren ignores visibility, so icons scrolled out of view or in closed groups are
        // covered as well.
        for (TFlatImage* icon : outlook->findChildren<TFlatImage*>()) {
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(icon);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::Button);
            EXPECT_EQ(item->text(QAccessible::Name), icon->StrValue());
            names.append(item->text(QAccessible::Name));
        }
        QStringList captions;
        // Count(0) is the number of groups and Count(g) the number of items in group g, both
        // numbered from 1.
        for (int g = 1; g <= outlook->Items()->Count(0); ++g) {
            for (int j = 1; j <= outlook->Items()->Count(g); ++j) {
                captions.append(outlook->Items()->ItemCaption(g, j));
            }
        }
        // Icons may be found in another order than the captions, so both lists are sorted. They
        // stay lists, not sets, so a caption used twice needs two icons.
        names.sort();
        captions.sort();
        EXPECT_EQ(names, captions) << page;
    }
}

TEST_F(KeyboardTest, KeysMakeAndDestroyNoWidgets) {
    WriteRules(ExampleRules());
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QList<QObject*> before = form->findChildren<QObject*>();
    int destroyed = 0;
    QObject counting;  // goes first, taking the connections with it: the window outlives the test
    for (QObject* object : before) {
        // Destruction is counted separately because a new object can be given a freed one's
        // address, which the comparison of pointers below would not notice.
        QObject::connect(object, &QObject::destroyed, &counting, [&destroyed] { ++destroyed; });
    }
    for (int page = 1; page <= 4; ++page) {
        ShowPage(page);
        TabToSidebar(page);
        Key(page, Qt::Key_Down, {}, 8);
        Key(page, Qt::Key_Return);
        Key(page, Qt::Key_End);
        Key(page, Qt::Key_Up, {}, 3);
        Key(page, Qt::Key_Home);
        Key(page, Qt::Key_Down, Qt::ControlModifier, 5);
        Key(page, Qt::Key_Space);
        Key(page, Qt::Key_PageUp, {}, 2);
        Key(page, Qt::Key_Up, Qt::ControlModifier);
        Key(page, Qt::Key_PageDown);
        Key(page, Qt::Key_Enter, Qt::KeypadModifier);
    }
    const QList<QObject*> after = form->findChildren<QObject*>();
    // Compared as sets, since the order of children may change without any being made or
    // destroyed.
    EXPECT_EQ(QSet<QObject*>(after.begin(), after.end()),
              QSet<QObject*>(before.begin(), before.end()));
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
}

// The keyboard's frame round the current item keeps clear of every letter of its caption, the
// widest ones on a sidebar that its scroll strip narrows included.
TEST_F(EditorTest, TheFocusFrameLeavesTheCaptionWhole) {
    WriteRules(ExampleRules());
    Start();
    Activate();
    for (int page = 1; page <= 4; ++page) {
        ShowPage(page);
        auto* outlook = Find<TOutlook>(named("Outlook", page).constData());
        outlook->setFocus();
        // Home makes the first item current, so the four rounds below start from the same place on
        // every page.
        QTest::keyClick(outlook, Qt::Key_Home);
        for (int item = 0; item < 4; ++item) {
            // The sidebar is grabbed with and without the focus and nothing else is changed
            // between, so the pixels that differ are the frame.
            const QImage focused = outlook->grab().toImage();
            const QByteArray cost =
                QByteArray(1, rules::Factions()[size_t(page - 1)].letter) + "Cost";
            Edit(cost.constData())->setFocus();
            const QImage unfocused = outlook->grab().toImage();
            const QRegion frame = test::changedPixels(unfocused, focused);
            ASSERT_FALSE(frame.isEmpty()) << page << " " << item;
            for (QLabel* label : outlook->findChildren<QLabel*>()) {
                if (!label->isVisible()) {
                    continue;
                }
                // The label's rectangle is moved into the sidebar's coordinates and clipped to the
                // image, because a label may be partly scrolled out and pixel() must not be asked
                // for a point outside.
                const QRect caption =
                    QRect(label->mapTo(outlook, QPoint(0, 0)), label->size()) & unfocused.rect();
                // A caption's letters are its pixels that are not its background, the colour
                // most of its pixels have.
                QHash<QRgb, int> colours;
                for (int y = caption.top(); y <= caption.bottom(); ++y) {
                    for (int x = caption.left(); x <= caption.right(); ++x) {
                        ++colours[unfocused.pixel(x, y)];
                    }
                }
                // Pairs are compared by their count, so the result's first member is the most
                // frequent colour.
                const QRgb grey = std::max_element(colours.keyValueBegin(), colours.keyValueEnd(),
                                                   [](const auto& a, const auto& b) {
                                                       return a.second < b.second;
                                                   })
                                      ->first;
                QRegion letters;
                for (int y = caption.top(); y <= caption.bottom(); ++y) {
                    for (int x = caption.left(); x <= caption.right(); ++x) {
                        // With the pixels round each: the frame may not touch a letter either.
                        if (unfocused.pixel(x, y) != grey) {
                            // A letter pixel at (10, 5) adds columns 9 to 11 and rows 4 to 6.
                            letters += QRect(x - 1, y - 1, 3, 3);
                        }
                    }
                }
                // With no letters found, the intersection test below would pass without checking
                // anything.
                ASSERT_FALSE(letters.isEmpty()) << label->text().toStdString();
                EXPECT_FALSE(frame.intersects(letters))
                    << page << " " << label->text().toStdString();
            }
            // The focus went to the cost field for the second grab. It must return before Down, so
            // that the next round's first grab shows the frame on the next item.
            outlook->setFocus();
            QTest::keyClick(outlook, Qt::Key_Down);
        }
    }
}
