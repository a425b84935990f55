// The sidebar at the keyboard and to assistive tools: which item the keys make current and how
// they scroll, that Enter and the group keys report exactly as clicks do, the focus frame on
// grabbed pixels, and the names, roles and states the accessibility interfaces give.
#include <gtest/gtest.h>

#include <QLabel>

#include "../support/Pixels.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "controls/FlatImage.h"
#include "controls/ImageList.h"
#include "controls/Outlook.h"

using controls::TFlatImage;
using controls::TOutlook;

namespace {

struct Group {
    QString header;
    QStringList items;
};

QStringList numbered(const QString& stem, int count) {
    QStringList items;
    for (int i = 1; i <= count; ++i) {
        items.append(stem + QString::number(i));
    }
    return items;
}

// A 12-item group that scrolls, one that does not, one without items, and a last one.
const QList<Group> kGroups = {
    {"Structures", numbered("Structure ", 12)},
    {"Vehicles", numbered("Vehicle ", 5)},
    {"Empty", {}},
    {"Air", numbered("Aircraft ", 3)},
};

const QColor kGrey(128, 128, 128);

struct Report {
    QObject* sender;
    QString item;
    bool operator==(const Report&) const = default;
};

// A main-window-sized sidebar built from its persisted content, beside an edit that can take
// the focus away from it.
struct Scene {
    QWidget host;
    TOutlook* outlook;
    QLineEdit* other;
    QList<Report> itemClicks;
    QList<Report> tabChanges;

    Scene() {
        outlook = new TOutlook(&host);
        outlook->setGeometry(0, 0, 129, 501);
        outlook->setAccessibleName("Test units");
        other = new QLineEdit(&host);
        other->setGeometry(140, 0, 100, 20);
        QByteArray headers;
        QByteArray contents;
        controls::TImageList icons;
        for (int g = 0; g < kGroups.size(); ++g) {
            headers += kGroups[g].header.toLatin1() + "\r\n";
            contents += QByteArray::number(g) + "\r\n";
            for (const QString& item : kGroups[g].items) {
                contents += item.toLatin1() + "\r\n";
                QImage icon(32, 32, QImage::Format_ARGB32);
                icon.fill(QColor(200, 40 + 10 * int(icons.images.size()), 40));
                controls::ImageList_ReplaceIcon(icons, -1, icon);
            }
        }
        QByteArray stream;
        EXPECT_TRUE(controls::ImageList_Write(icons, stream));
        outlook->Items()->ReadHeaders(headers);
        outlook->Items()->ReadContents(contents);
        outlook->Items()->ReadImages(stream);
        outlook->setActiveTab(1);
        outlook->OnItemClick = [this](QObject* s, const QString& i) { itemClicks.append({s, i}); };
        outlook->OnTabChange = [this](QObject* s, const QString& i) { tabChanges.append({s, i}); };
        QCursor::setPos(0, 0);
        host.resize(260, 521);
        host.move(100, 100);
        host.show();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        other->setFocus();
    }

    // Back from the edit, with a real key.
    void focusSidebar() {
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(outlook->hasFocus());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(outlook, key, modifiers);
        }
    }

    QWidget* itemBox() const { return outlook->findChild<QWidget*>("FItemBox"); }
    QToolButton* spinHalf(const char* name) const {
        return outlook->findChild<QWidget*>("FSpinButton")->findChild<QToolButton*>(name);
    }
    QList<QToolButton*> headers() const {
        QList<QToolButton*> buttons =
            outlook->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        std::sort(buttons.begin(), buttons.end(), [this](QToolButton* a, QToolButton* b) {
            return outlook->headerGroup(a) < outlook->headerGroup(b);
        });
        return buttons;
    }
    // The shown items' captions, top to bottom, each with its slot's top.
    QList<std::pair<QString, int>> shownItems() const {
        QList<std::pair<QString, int>> shown;
        for (QWidget* panel : itemBox()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!panel->isHidden()) {
                shown.append({panel->findChild<TFlatImage*>()->StrValue(), panel->y()});
            }
        }
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        return shown;
    }
    TFlatImage* icon(const QString& caption) const {
        for (TFlatImage* icon : outlook->findChildren<TFlatImage*>()) {
            if (icon->StrValue() == caption) {
                return icon;
            }
        }
        ADD_FAILURE() << "no icon " << caption.toStdString();
        return nullptr;
    }
    // The caption of the item the keys act on, as Enter reports it.
    QString current() {
        const qsizetype before = itemClicks.size();
        press(Qt::Key_Return);
        return itemClicks.size() == before + 1 ? itemClicks.last().item : QString();
    }
};

struct Press {
    Qt::Key key;
    int times = 1;
};

struct ScrollCase {
    const char* name;
    QList<Press> keys;
    int current;  // item number in the 12-item group
    int first;    // first shown item
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyScrolling : public ::testing::TestWithParam<ScrollCase> {};

// Moving keeps the current item at the top as long as the spin button could scroll, so going
// down scrolls forward, going up past the first shown item scrolls back, and neither goes past
// the spin button's limits.
TEST_P(KeyScrolling, MovesTheCurrentItemAndScrollsWithinTheSpinButtonsLimits) {
    const ScrollCase& c = GetParam();
    Scene scene;
    scene.focusSidebar();
    for (const Press& p : c.keys) {
        scene.press(p.key, {}, p.times);
    }
    QList<std::pair<QString, int>> expected;
    for (int n = c.first; n < c.first + 6; ++n) {
        expected.append({kGroups[0].items[n - 1], (n - c.first) * 60});
    }
    EXPECT_EQ(scene.shownItems(), expected);
    EXPECT_EQ(scene.current(), kGroups[0].items[c.current - 1]);
    EXPECT_TRUE(scene.tabChanges.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sidebar, KeyScrolling,
    ::testing::Values(ScrollCase{"Nothing", {}, 1, 1},
                      ScrollCase{"UpOnTheFirst", {{Qt::Key_Up}}, 1, 1},
                      ScrollCase{"DownSevenTimes", {{Qt::Key_Down, 7}}, 8, 7},
                      ScrollCase{"DownPastTheLast", {{Qt::Key_Down, 20}}, 12, 7},
                      ScrollCase{"End", {{Qt::Key_End}}, 12, 7},
                      ScrollCase{
                          "EndThenUpToTheFirstShown", {{Qt::Key_End}, {Qt::Key_Up, 5}}, 7, 7},
                      ScrollCase{"EndThenUpPastIt", {{Qt::Key_End}, {Qt::Key_Up, 7}}, 5, 5},
                      ScrollCase{"EndThenHome", {{Qt::Key_End}, {Qt::Key_Home}}, 1, 1},
                      ScrollCase{"DownThenUp", {{Qt::Key_Down, 3}, {Qt::Key_Up}}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SidebarKeys, DownScrollsExactlyAsTheSpinButtonsForwardHalf) {
    Scene scene;
    scene.focusSidebar();
    for (int times = 1; times <= 8; ++times) {
        SCOPED_TRACE(times);
        scene.outlook->setActiveTab(1);
        scene.press(Qt::Key_Down, {}, times);
        const auto byKeys = scene.shownItems();
        scene.outlook->setActiveTab(1);
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(scene.spinHalf("Up"), Qt::LeftButton);
        }
        EXPECT_EQ(byKeys, scene.shownItems());
    }
}

// A click makes its item current and the spin button scrolls without moving it; the keys go
// on from there, bringing the current item back into view.
TEST(SidebarKeys, KeysGoOnFromWhatTheMouseDid) {
    Scene scene;
    QTest::mouseClick(scene.icon("Structure 3"), Qt::LeftButton);
    // The click leaves the focus where it was; Tab brings it.
    ASSERT_FALSE(scene.outlook->hasFocus());
    scene.focusSidebar();
    scene.press(Qt::Key_Down);
    EXPECT_EQ(scene.shownItems().first().first, "Structure 4");
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(scene.spinHalf("Down"), Qt::LeftButton);
    }
    ASSERT_EQ(scene.shownItems().first().first, "Structure 1");
    scene.press(Qt::Key_Up);
    EXPECT_EQ(scene.shownItems().first().first, "Structure 3");
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(scene.spinHalf("Up"), Qt::LeftButton);
    }
    ASSERT_EQ(scene.shownItems().first().first, "Structure 7");
    scene.press(Qt::Key_Up);
    EXPECT_EQ(scene.shownItems().first().first, "Structure 2");
    EXPECT_EQ(scene.current(), "Structure 2");
}

TEST(SidebarKeys, EnterAndSpaceReportTheCurrentItemAsItsIconsClickDoes) {
    Scene scene;
    scene.focusSidebar();
    scene.press(Qt::Key_Down, {}, 2);
    scene.press(Qt::Key_Return);
    scene.press(Qt::Key_Enter, Qt::KeypadModifier);
    scene.press(Qt::Key_Space);
    QTest::mouseClick(scene.icon("Structure 3"), Qt::LeftButton);
    const Report click{scene.outlook, "Structure 3"};
    EXPECT_EQ(scene.itemClicks, (QList<Report>{click, click, click, click}));
    EXPECT_TRUE(scene.tabChanges.isEmpty());
    // Keys a sidebar has no use for go on to its window.
    scene.press(Qt::Key_Down, Qt::ShiftModifier);
    scene.press(Qt::Key_A);
    EXPECT_EQ(scene.current(), "Structure 3");
}

struct GroupCase {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;  // the open group afterwards; 0 when the key leaves all as it was
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupKeys : public ::testing::TestWithParam<GroupCase> {};

// The previous or next header is clicked: its group opens at its first item, which becomes
// current, and OnTabChange reports the header. There is none before the first or after the last.
TEST_P(GroupKeys, OpenTheNeighbouringGroupAsAHeaderClickDoes) {
    const GroupCase& c = GetParam();
    Scene scene;
    QTest::mouseClick(scene.headers()[c.from - 1], Qt::LeftButton);
    scene.tabChanges.clear();
    scene.focusSidebar();
    scene.press(Qt::Key_End);
    const auto before = scene.shownItems();
    scene.press(c.key, c.modifiers);
    if (c.to == 0) {
        EXPECT_EQ(scene.outlook->ActiveTab(), c.from);
        EXPECT_EQ(scene.shownItems(), before);
        EXPECT_TRUE(scene.tabChanges.isEmpty());
        return;
    }
    const Group& group = kGroups[c.to - 1];
    EXPECT_EQ(scene.outlook->ActiveTab(), c.to);
    EXPECT_EQ(scene.tabChanges, (QList<Report>{{scene.outlook, group.header}}));
    if (!group.items.isEmpty()) {
        EXPECT_EQ(scene.shownItems().first(), std::make_pair(group.items.first(), 0));
        EXPECT_EQ(scene.current(), group.items.first());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sidebar, GroupKeys,
    ::testing::Values(GroupCase{"CtrlDown", 1, Qt::Key_Down, Qt::ControlModifier, 2},
                      GroupCase{"PageDown", 1, Qt::Key_PageDown, {}, 2},
                      GroupCase{"CtrlUp", 2, Qt::Key_Up, Qt::ControlModifier, 1},
                      GroupCase{"PageUp", 4, Qt::Key_PageUp, {}, 3},
                      GroupCase{"CtrlUpOnTheFirst", 1, Qt::Key_Up, Qt::ControlModifier, 0},
                      GroupCase{"PageUpOnTheFirst", 1, Qt::Key_PageUp, {}, 0},
                      GroupCase{"CtrlDownOnTheLast", 4, Qt::Key_Down, Qt::ControlModifier, 0},
                      GroupCase{"PageDownOnTheLast", 4, Qt::Key_PageDown, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A group without items leaves the header current: the moving keys do nothing and Enter clicks
// the header, which opens the group again and reports it.
TEST(SidebarKeys, InAGroupWithoutItemsTheHeaderIsCurrent) {
    Scene scene;
    scene.focusSidebar();
    scene.press(Qt::Key_PageDown, {}, 2);
    ASSERT_EQ(scene.outlook->ActiveTab(), 3);
    EXPECT_EQ(scene.outlook->currentControl(), scene.headers()[2]);
    scene.press(Qt::Key_Down);
    scene.press(Qt::Key_End);
    scene.press(Qt::Key_Return);
    EXPECT_EQ(scene.outlook->ActiveTab(), 3);
    EXPECT_EQ(scene.tabChanges.last(), (Report{scene.outlook, "Empty"}));
    EXPECT_EQ(scene.tabChanges.size(), 3);
    EXPECT_TRUE(scene.itemClicks.isEmpty());
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& c) {
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring of the given width just inside rect, less one pixel.
QRegion ring(const QRect& rect, int width) {
    const QRect outer = rect.adjusted(1, 1, -1, -1);
    return QRegion(outer) - QRegion(outer.adjusted(width, width, -width, -width));
}

TEST(SidebarKeys, FocusFramesTheCurrentPartInAColourThatStandsOutOnTheGrey) {
    Scene scene;
    const QImage unfocused = scene.outlook->grab().toImage();
    scene.focusSidebar();
    scene.press(Qt::Key_End);
    // The twelfth item is shown sixth; its slot is framed.
    const QRect slot(scene.itemBox()->mapTo(scene.outlook, QPoint(0, 300)),
                     QSize(scene.itemBox()->width(), 60));
    const QImage focused = scene.outlook->grab().toImage();
    const QImage scrolledUnfocused = [&] {
        scene.other->setFocus();
        return scene.outlook->grab().toImage();
    }();
    EXPECT_NE(scrolledUnfocused, unfocused);  // scrolled, not a stale picture
    const QRegion frame = test::changedPixels(scrolledUnfocused, focused);
    // The slot's ring, gone out where the caption would otherwise reach under it, as far as
    // the sidebar's border: the caption lies whole inside the frame.
    QRect framed = slot;
    for (const QLabel* label : scene.outlook->findChildren<QLabel*>()) {
        const QRect caption(label->mapTo(scene.outlook, QPoint(0, 0)), label->size());
        // The slot's caption, however far it reaches out of the slot at the sides.
        if (label->isVisible() && caption.top() >= slot.top() && caption.top() <= slot.bottom()) {
            framed.setLeft(std::min(framed.left(), caption.left() - 4));
            framed.setRight(std::max(framed.right(), caption.right() + 4));
            framed.setBottom(std::max(framed.bottom(), caption.bottom() + 4));
        }
    }
    framed &= scene.outlook->contentsRect();
    const QRect off = frame.xored(ring(framed, 2)).boundingRect();
    EXPECT_TRUE(frame.xored(ring(framed, 2)).isEmpty())
        << "differs at " << off.x() << "," << off.y() << " " << off.width() << "x" << off.height()
        << "; framed " << framed.x() << "," << framed.y() << " " << framed.width() << "x"
        << framed.height();
    const QRect first = frame.boundingRect();
    const QColor drawn = focused.pixelColor(first.topLeft());
    for (const QRect& r : frame) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                ASSERT_EQ(focused.pixelColor(x, y), drawn) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(scrolledUnfocused.pixelColor(first.topLeft()), kGrey);
    EXPECT_GE(contrast(drawn, kGrey), 3.0) << drawn.name().toStdString();

    // An open group without items frames its header instead.
    scene.focusSidebar();
    scene.press(Qt::Key_PageDown, {}, 2);
    QToolButton* header = scene.headers()[2];
    const QImage headerFocused = scene.outlook->grab().toImage();
    scene.other->setFocus();
    const QRegion headerFrame = test::changedPixels(scene.outlook->grab().toImage(), headerFocused);
    EXPECT_TRUE(headerFrame.xored(ring(header->geometry(), 2)).isEmpty());
}

// The focus frame keeps to the slot's edge: the icon's raised and sunken frames look the same
// with and without the focus.
TEST(SidebarKeys, FocusLeavesTheIconsOwnFramesAsTheyAre) {
    Scene scene;
    TFlatImage* icon = scene.icon("Structure 1");
    const QRect area(icon->mapTo(scene.outlook, QPoint(0, 0)), icon->size());
    auto look = [&] { return scene.outlook->grab(area).toImage(); };
    // Each look with the focus (a press gives it), then without.
    auto withAndWithout = [&] {
        EXPECT_TRUE(scene.outlook->hasFocus());
        EXPECT_EQ(scene.outlook->currentControl(), icon);
        const QImage sidebar = scene.outlook->grab().toImage();
        const QImage focused = look();
        scene.other->setFocus();
        EXPECT_NE(scene.outlook->grab().toImage(), sidebar);  // the frame was there
        EXPECT_EQ(look(), focused);
    };
    QTest::mouseMove(icon, icon->rect().center());
    QTest::mousePress(icon, Qt::LeftButton, {}, icon->rect().center());
    ASSERT_TRUE(icon->pressed());
    scene.focusSidebar();
    withAndWithout();
    QTest::mouseRelease(icon, Qt::LeftButton, {}, icon->rect().center());
    ASSERT_TRUE(icon->hovered() && !icon->pressed());
    scene.focusSidebar();
    withAndWithout();
}

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

TEST(SidebarAccessibility, EveryPartHasItsRoleAndName) {
    Scene scene;
    QAccessibleInterface* sidebar = accessible(scene.outlook);
    EXPECT_EQ(sidebar->role(), QAccessible::List);
    EXPECT_EQ(sidebar->text(QAccessible::Name), "Test units");
    EXPECT_TRUE(sidebar->state().focusable);

    int icons = 0;
    for (int g = 1; g <= kGroups.size(); ++g) {
        QAccessibleInterface* header = accessible(scene.headers()[g - 1]);
        EXPECT_EQ(header->role(), QAccessible::Button);
        EXPECT_EQ(header->text(QAccessible::Name), kGroups[g - 1].header);
        EXPECT_EQ(header->state().expanded, g == 1);
        for (const QString& caption : kGroups[g - 1].items) {
            QAccessibleInterface* item = accessible(scene.icon(caption));
            EXPECT_EQ(item->role(), QAccessible::Button);
            EXPECT_EQ(item->text(QAccessible::Name), caption);
            ++icons;
        }
    }
    EXPECT_EQ(scene.outlook->findChildren<TFlatImage*>().size(), icons);
    EXPECT_EQ(accessible(scene.spinHalf("Up"))->text(QAccessible::Name), "Scroll up");
    EXPECT_EQ(accessible(scene.spinHalf("Down"))->text(QAccessible::Name), "Scroll down");
    EXPECT_EQ(accessible(scene.spinHalf("Up"))->role(), QAccessible::Button);
}

TEST(SidebarAccessibility, StatesFollowTheFocusTheKeysAndTheMouse) {
    Scene scene;
    QAccessibleInterface* sidebar = accessible(scene.outlook);
    QAccessibleInterface* first = accessible(scene.icon("Structure 1"));
    QAccessibleInterface* second = accessible(scene.icon("Structure 2"));
    EXPECT_TRUE(first->state().focusable);
    EXPECT_FALSE(first->state().focused);

    scene.focusSidebar();
    EXPECT_TRUE(first->state().focused);
    EXPECT_FALSE(second->state().focused);
    EXPECT_EQ(sidebar->focusChild(), first);
    scene.press(Qt::Key_Down);
    EXPECT_FALSE(first->state().focused);
    EXPECT_TRUE(second->state().focused);
    EXPECT_EQ(sidebar->focusChild(), second);

    scene.press(Qt::Key_PageDown, {}, 2);
    QAccessibleInterface* emptyHeader = accessible(scene.headers()[2]);
    EXPECT_TRUE(emptyHeader->state().focused);
    EXPECT_TRUE(emptyHeader->state().expanded);
    EXPECT_FALSE(accessible(scene.headers()[0])->state().expanded);
    scene.press(Qt::Key_PageUp, {}, 2);  // back to the first item

    scene.other->setFocus();
    EXPECT_FALSE(first->state().focused);
    TFlatImage* icon = scene.icon("Structure 1");
    QTest::mousePress(icon, Qt::LeftButton, {}, icon->rect().center());
    EXPECT_TRUE(first->state().pressed);
    EXPECT_FALSE(first->state().focused);  // a click leaves the focus where it was
    QTest::mouseRelease(icon, Qt::LeftButton, {}, icon->rect().center());
    EXPECT_FALSE(first->state().pressed);
}

TEST(SidebarAccessibility, PressActionsClickAsTheMouseDoes) {
    Scene scene;
    QAccessibleInterface* item = accessible(scene.icon("Structure 2"));
    ASSERT_TRUE(item->actionInterface());
    EXPECT_TRUE(
        item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    accessible(scene.headers()[3])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(scene.itemClicks, (QList<Report>{{scene.outlook, "Structure 2"}}));
    EXPECT_EQ(scene.tabChanges, (QList<Report>{{scene.outlook, "Air"}}));
    EXPECT_EQ(scene.outlook->ActiveTab(), 4);
}

}  // namespace
