// The sidebar, loaded from form files that the tests write: which items show where, the scroll
// strip, header and icon clicks, and that opening groups and scrolling make no new widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

#include "controls/FlatImage.h"
#include "controls/ImageList.h"
#include "controls/Outlook.h"
#include "forms/Forms.h"

using controls::ImageList_ReplaceIcon;
using controls::ImageList_Write;
using controls::TFlatImage;
using controls::TImageList;
using controls::TOutlook;

namespace {

// A group's place in its list, counted from 1, is the value that ActiveTab and clickHeader use for
// it.
struct Group {
    QString header;
    QStringList items;
};

// Four headers take 88 of the default 501 pixels and leave 413, room for six slots. Only the first
// group, with 12 items, is too long; the others hold 5, 5 and 3. Tests that scroll therefore use
// group 1.
const QList<Group> kFourGroups = {
    {"Structures",
     {"Construction yard", "Windtrap", "Refinery", "Barracks", "Factory", "Outpost",
      "Rocket turret", "Gun turret", "Hangar", "Landing pad", "Starport", "Palace"}},
    {"Vehicles", {"Sand bike", "Mongoose", "Sonictank", "Minotaurus", "Repair verhicle"}},
    {"Infantry", {"Scout", "Light infantry", "Sniper", "Kindjal infantry", "Engineer"}},
    {"Air", {"Air drone", "Advanced carryall", "Ornithopter"}},
};

// Each of these groups has two items and needs 120 pixels, so none of them brings up the scroll
// strip.
const QList<Group> kFiveGroups = {
    {"Fremen", {"Warrior", "Fedaykin"}},
    {"Ix", {"Projector", "Infiltrator"}},
    {"Sardauker", {"Imperial sardaukar", "Imperial sardaukar elite"}},
    {"Guild", {"Maker", "NIAB tank"}},
    {"Theilaxu", {"Contaminator", "Leech"}},
};

// Frame width on each side: a sidebar of 129 by 501 has a contents area of 125 by 497 that starts
// at (2, 2).
constexpr int kBorder = 2;
constexpr int kHeader = 22;
constexpr int kSlot = 60;

// Makes an opaque one-colour picture whose colour depends on the seed, so a mix-up in the stored
// order can be seen from a single pixel. Seed 1 gives (37, 91, 254). A seed above 255 would make
// the blue part negative, which is not a valid colour.
QImage icon(int seed) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor((seed * 37) % 256, (seed * 91) % 256, 255 - seed));
    return image;
}

// The persisted form of a sidebar's content, as the form file stores it.
QByteArray headersText(const QList<Group>& groups) {
    QByteArray text;
    for (const Group& g : groups) {
        text += g.header.toLatin1() + "\r\n";
    }
    return text;
}

// Each group starts with a line holding its index, counted from 0, followed by one line per
// caption. The four-group text begins with 0, Construction yard, Windtrap, and its second group
// begins with 1, Sand bike.
QByteArray contentsText(const QList<Group>& groups) {
    QByteArray text;
    for (int i = 0; i < groups.size(); ++i) {
        text += QByteArray::number(i) + "\r\n";
        for (const QString& item : groups[i].items) {
            text += item.toLatin1() + "\r\n";
        }
    }
    return text;
}

// All groups share one list, and the seed is the list's length before the picture is added. An
// item's picture thus follows from its running number over all groups: the first vehicle comes
// after 12 structures and gets icon(12).
QByteArray imagesStream(const QList<Group>& groups) {
    TImageList list;
    for (const Group& g : groups) {
        for (int i = 0; i < g.items.size(); ++i) {
            ImageList_ReplaceIcon(list, -1, icon(int(list.images.size())));
        }
    }
    QByteArray stream;
    // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
    // return void.
    EXPECT_TRUE(ImageList_Write(list, stream));
    return stream;
}

// Kept an aggregate with groups first, because tests write Scene({kFourGroups}) and rely on the
// defaults for the rest. Changes to a form must be made before it goes to Scene, which turns it
// into text at once.
struct SidebarForm {
    QList<Group> groups;
    int width = 129;
    int height = 501;
    int activeTab = 1;
    bool bindTabChange = true;

    QByteArray text() const {
        forms::Object sidebar{"Outlook1", "TOutlook", {}, {}, 0};
        // Appends to the sidebar object in call order. The items go in ahead of ActiveTab; a
        // sidebar without groups refuses tab 1, as FreshSidebarIsGreyAndEmpty shows.
        auto add = [&](const char* name, forms::Value value) {
            sidebar.properties.append({name, value, 0});
        };
        add("Left", forms::Value::fromInteger(0));
        add("Top", forms::Value::fromInteger(0));
        add("Width", forms::Value::fromInteger(width));
        add("Height", forms::Value::fromInteger(height));
        add("Items.Headers", forms::Value::fromString(headersText(groups)));
        add("Items.Contents", forms::Value::fromString(contentsText(groups)));
        add("Items.Images", forms::Value::fromBinary(imagesStream(groups)));
        add("ActiveTab", forms::Value::fromInteger(activeTab));
        add("OnItemClick", forms::Value::fromIdentifier("Outlook1ItemClick"));
        // When unbound, the property is left out of the text altogether, although the host still
        // has the slot.
        if (bindTabChange) {
            add("OnTabChange", forms::Value::fromIdentifier("Outlook1TabChange"));
        }
        // The root gets a copy of the sidebar, so every property has to be added before this line.
        forms::Object root{"Host", "TSidebarHost", {}, {sidebar}, 0};
        return forms::write(root);
    }
};

// Sender is compared by address, so a test can tell that the very sidebar it clicked made the
// report.
struct Call {
    QObject* sender;
    QString item;
    bool operator==(const Call&) const = default;
};

}  // namespace

// The window that holds a sidebar and the handlers its form file binds.
class TSidebarHost : public QWidget {
    Q_OBJECT
  public:
    // Both lists keep the calls in order of arrival and are never cleared, so a test's counts
    // cover everything since the form was loaded.
    QList<Call> itemClicks;
    QList<Call> tabChanges;

  public slots:
    // The form text binds this slot by name: renaming it means changing the identifier in
    // SidebarForm::text as well.
    void Outlook1ItemClick(QObject* Sender, const QString& Item) {
        itemClicks.append({Sender, Item});
    }
    void Outlook1TabChange(QObject* Sender, const QString& Item) {
        tabChanges.append({Sender, Item});
    }
};

namespace {

// Holds the host by value; the sidebar is a child widget of it and goes away with it, so outlook
// must not be deleted or used after the scene ends.
struct Scene {
    TSidebarHost host;
    TOutlook* outlook = nullptr;

    explicit Scene(const SidebarForm& form) {
        // Each scene registers the classes again in the same global registry, so registering them
        // repeatedly has to be allowed.
        controls::registerFormClasses(forms::Registry::global());
        forms::Registry::global().addClass("TSidebarHost", "TControl", {});
        // The directory and the form file in it are removed when the constructor returns, so
        // loading has to be finished by then.
        QTemporaryDir dir;
        const QString path = dir.filePath("Sidebar.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(form.text());
        // Closing flushes the buffered text; without it the loader, which opens the file by its
        // path, could read an incomplete form.
        file.close();
        forms::loadForm(&host, path);
        outlook = host.findChild<TOutlook*>("Outlook1");
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_NE(outlook, nullptr);
        // Leaves the window larger than the sidebar, so the size given in the form file is not cut
        // off.
        host.resize(300, form.height + 20);
        // Puts the pointer in the same place for every scene, because hovering can change how a
        // button is drawn.
        QCursor::setPos(0, 0);
        host.show();
        // isVisible is true only when all the parents are shown too, so checks of the strip need
        // the window up first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QWidget* itemBox() const { return outlook->findChild<QWidget*>("FItemBox"); }
    QWidget* strip() const { return outlook->findChild<QWidget*>("FScrollStrip"); }
    // Looks up the spin button first and then its half, so that the plain names Up and Down are
    // searched for only inside it.
    QToolButton* spinHalf(const char* name) const {
        return outlook->findChild<QWidget*>("FSpinButton")->findChild<QToolButton*>(name);
    }
    // Up moves on to later items: from the start, one click makes item 2 the first one shown. Down
    // goes back.
    void clickUp() const { QTest::mouseClick(spinHalf("Up"), Qt::LeftButton); }
    void clickDown() const { QTest::mouseClick(spinHalf("Down"), Qt::LeftButton); }

    // Header buttons in group order.
    QList<QToolButton*> headers() const {
        // Direct children only, which keeps out the two spin halves: they are tool buttons as
        // well, but sit deeper in the tree.
        QList<QToolButton*> buttons =
            outlook->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        // The order of a widget's child list is not the group order in general, so the Tag
        // property decides.
        std::sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) {
            return a->property("Tag").toInt() < b->property("Tag").toInt();
        });
        return buttons;
    }
    // Groups count from 1, the list from 0.
    void clickHeader(int group) const { QTest::mouseClick(headers()[group - 1], Qt::LeftButton); }

    // The item panels attached to the inner area, top to bottom.
    QList<QWidget*> shownPanels() const {
        QList<QWidget*> shown;
        for (QWidget* panel : itemBox()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // isHidden asks about the panel's own state, so a panel still counts as shown while
            // its window is hidden.
            if (!panel->isHidden()) {
                shown.append(panel);
            }
        }
        // Sorting by position makes the result independent of the order in which the panels were
        // created or raised.
        std::sort(shown.begin(), shown.end(),
                  [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return shown;
    }
    static TFlatImage* iconOf(QWidget* panel) { return panel->findChild<TFlatImage*>(); }
    static QLabel* labelOf(QWidget* panel) { return panel->findChild<QLabel*>(); }

    // Captions of the shown items, each with its slot's top.
    QList<std::pair<QString, int>> shownItems() const {
        // The caption is read from the icon's StrValue, not from the label; that the two agree is
        // checked in the test of the freshly loaded sidebar.
        QList<std::pair<QString, int>> items;
        for (QWidget* panel : shownPanels()) {
            items.append({iconOf(panel)->StrValue(), panel->y()});
        }
        return items;
    }
};

// Items first..last (1-based) of a group, stacked in 60-pixel slots from the top.
QList<std::pair<QString, int>> stacked(const Group& group, int first, int last) {
    // For example, 3 to 8 gives items[2] at 0, items[3] at 60 and so on to items[7] at 300. The
    // last number must not exceed the group's item count.
    QList<std::pair<QString, int>> items;
    for (int n = first; n <= last; ++n) {
        items.append({group.items[n - 1], (n - first) * kSlot});
    }
    return items;
}

// Headers 1..open sit on top of the inner area, the rest below it, each in group order.
void expectHeaderDocking(const Scene& scene, int open) {
    const QList<QToolButton*> headers = scene.headers();
    const QRect client = scene.outlook->contentsRect();
    const int n = int(headers.size());
    for (int i = 0; i < n; ++i) {
        // With four headers in a contents area of top 2 and height 497 and group 1 open, the first
        // header is at 2 and the others are at 433, 455 and 477, the last one ending at the bottom
        // edge. With open at 0, all four are counted up from the bottom.
        const int top = i < open ? client.top() + i * kHeader
                                 : client.top() + client.height() - (n - i) * kHeader;
        EXPECT_EQ(headers[i]->geometry(), QRect(client.left(), top, client.width(), kHeader))
            << "header " << i + 1;
    }
}

// Every shown item's caption has its text's size and is centred under the icon.
void expectCaptionsFitted(const Scene& scene) {
    for (QWidget* panel : scene.shownPanels()) {
        const QLabel* label = Scene::labelOf(panel);
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->size(), label->sizeHint());
        // Centred on the sidebar's outer width, not on the inner area, so a caption's place does
        // not depend on whether the strip is shown. 45 is the icon's top of 5 plus its height of
        // 40.
        EXPECT_EQ(label->pos(), QPoint((scene.outlook->width() - label->width()) / 2, 45));
    }
}

struct SidebarCase {
    const char* name;
    QList<Group> groups;
    // 501 less 4 * 22 is 413, and 501 less 5 * 22 is 391. The frame is not taken off.
    int available;  // outer height less the header buttons
};

class EveryGroup : public ::testing::TestWithParam<SidebarCase> {};

TEST_P(EveryGroup, HeaderClickOpensTheGroupWithTheItemsThatFitAndTheStripWhenMoreWait) {
    const SidebarCase& c = GetParam();
    Scene scene({c.groups});
    // Fatal, because the loop below picks headers by group number and would run past a shorter
    // list.
    ASSERT_EQ(scene.headers().size(), c.groups.size());
    ASSERT_EQ(scene.outlook->height() - kHeader * int(c.groups.size()), c.available);
    // Taking 1 off leaves out a slot that would fit exactly: 413 gives 412 / 60 = 6, but 420 also
    // gives 6 and not 7.
    const int fit = (c.available - 1) / kSlot;
    for (int g = 1; g <= c.groups.size(); ++g) {
        SCOPED_TRACE(c.groups[g - 1].header.toStdString());
        scene.clickHeader(g);
        EXPECT_EQ(scene.outlook->ActiveTab(), g);
        expectHeaderDocking(scene, g);
        const int count = int(c.groups[g - 1].items.size());
        // Opening a group starts at its first item, so the expected list begins with 1 for every
        // group.
        EXPECT_EQ(scene.shownItems(), stacked(c.groups[g - 1], 1, std::min(count, fit)));
        expectCaptionsFitted(scene);
        // 12 * 60 = 720 is more than 413, while 5 * 60 = 300 is not. No group here fits exactly;
        // that case has a test of its own further down.
        const bool overflow = count * kSlot > c.available;
        EXPECT_EQ(scene.strip()->isVisible(), overflow);
        const QRect client = scene.outlook->contentsRect();
        // The inner area moves down one header for each group opened, but keeps its height. With
        // group 1 of four open it is at (2, 24), 111 wide beside the strip and 409 high; with
        // group 2 open it is at (2, 46) and 125 wide.
        const QRect inner(client.left(), client.top() + g * kHeader,
                          client.width() - (overflow ? 14 : 0),
                          client.height() - int(c.groups.size()) * kHeader);
        EXPECT_EQ(scene.itemBox()->geometry(), inner);
        EXPECT_EQ(scene.host.tabChanges.last(), (Call{scene.outlook, c.groups[g - 1].header}));
    }
    // One report per click and none from loading, although the form file sets ActiveTab too.
    EXPECT_EQ(scene.host.tabChanges.size(), c.groups.size());
}

// The last argument names the cases in the test output; gtest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Sidebar, EveryGroup,
                         ::testing::Values(SidebarCase{"FourGroups", kFourGroups, 413},
                                           SidebarCase{"FiveGroups", kFiveGroups, 391}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sidebar, LoadedSidebarHasTheFirstGroupOpenWithIconsAndCaptionsCentred) {
    Scene scene({kFourGroups});
    EXPECT_EQ(scene.outlook->size(), QSize(129, 501));
    EXPECT_EQ(scene.outlook->contentsRect(), QRect(kBorder, kBorder, 125, 497));
    EXPECT_EQ(scene.outlook->ActiveTab(), 1);
    expectHeaderDocking(scene, 1);
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[0], 1, 6));
    EXPECT_TRUE(scene.strip()->isVisible());
    // The strip fills the right edge: 113 + 14 = 127, where the contents area ends. Its height is
    // 497 less four headers, 409.
    EXPECT_EQ(scene.strip()->geometry(), QRect(kBorder + 111, kBorder + kHeader, 14, 409));
    const QRect halves =
        scene.spinHalf("Up")->geometry().united(scene.spinHalf("Down")->geometry());
    EXPECT_EQ(halves.height(), 45);
    EXPECT_GT(scene.spinHalf("Down")->y(), scene.spinHalf("Up")->y());
    for (QWidget* panel : scene.shownPanels()) {
        // (129 - 40) / 2 is 44.5, which whole-number division brings down to 44.
        EXPECT_EQ(Scene::iconOf(panel)->geometry(), QRect(44, 5, 40, 40));
        const QLabel* label = Scene::labelOf(panel);
        EXPECT_EQ(label->text(), Scene::iconOf(panel)->StrValue());
        EXPECT_EQ(label->y(), 45);
        EXPECT_EQ(label->x(), (129 - label->width()) / 2);
        EXPECT_EQ(Scene::iconOf(panel)->Picture().size(), QSize(32, 32));
    }
    // The icons carry the pictures in the stored order.
    EXPECT_EQ(Scene::iconOf(scene.shownPanels()[1])->Picture().pixel(0, 0), icon(1).pixel(0, 0));
}

// A sidebar on a page that is not shown yet opens groups all the same; the captions it
// shows are right once it appears.
TEST(Sidebar, SidebarShownLaterHasItsOpenGroupsCaptionsFitted) {
    Scene scene({kFourGroups});
    scene.host.hide();
    // Set directly, as there is no visible header to click while the window is hidden.
    scene.outlook->setActiveTab(2);
    scene.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.host));
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[1], 1, 5));
    expectCaptionsFitted(scene);
}

TEST(Sidebar, SpinButtonScrollsOneItemPerClickAndStopsAtEitherEnd) {
    Scene scene({kFourGroups});
    const Group& structures = kFourGroups[0];
    // With 12 items and six slots, item 7 is the furthest that can come first: 12 - 6 + 1.
    for (int first = 2; first <= 7; ++first) {
        scene.clickUp();
        EXPECT_EQ(scene.shownItems(), stacked(structures, first, first + 5));
        expectCaptionsFitted(scene);
    }
    scene.clickUp();
    EXPECT_EQ(scene.shownItems(), stacked(structures, 7, 12));
    // The strip has to stay at the far end too, or there would be no way to click back.
    EXPECT_TRUE(scene.strip()->isVisible());
    for (int first = 6; first >= 1; --first) {
        scene.clickDown();
        EXPECT_EQ(scene.shownItems(), stacked(structures, first, first + 5));
    }
    scene.clickDown();
    EXPECT_EQ(scene.shownItems(), stacked(structures, 1, 6));
}

// The wheel scrolls the open group like the spin button: one item per notch of 120, away
// from the user showing earlier items, and not past either end. A touchpad's small steps add
// up to notches. (Qt passes a real wheel event from the icons and captions, which take none,
// up to the sidebar; one sent by a test goes only where it is sent.)
TEST(Sidebar, MouseWheelScrollsOneItemPerNotchWithinTheSpinLimits) {
    Scene scene({kFourGroups});
    const Group& structures = kFourGroups[0];
    auto turn = [&](int delta) {
        // A point over the middle of the first icon, in the sidebar's coordinates. It is worked
        // out anew for each turn, since scrolling changes which panel comes first.
        const QPointF at =
            Scene::iconOf(scene.shownPanels().first())->mapTo(scene.outlook, QPointF(20, 20));
        // The pixel delta is left empty, so only the angle delta, counted in units of 120 per
        // notch, can make the list scroll.
        QWheelEvent wheel(at, scene.outlook->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scene.outlook, &wheel);
    };
    // The three turns of -40 add up to one notch, so only the third scrolls, from 4 to 5. Then
    // -360 asks for 8 and is held at 7. After the turns past either end, the next opposite notch
    // scrolls at once (7 to 6, 1 to 2), so what goes beyond an end is not saved up.
    const struct {
        int delta;
        int first;
    } steps[] = {
        {-120, 2}, {-240, 4}, {-40, 4}, {-40, 4}, {-40, 5},  {-360, 7},
        {-120, 7}, {120, 6},  {600, 1}, {120, 1}, {-120, 2},
    };
    for (const auto& step : steps) {
        turn(step.delta);
        EXPECT_EQ(scene.shownItems(), stacked(structures, step.first, step.first + 5))
            << "after a turn of " << step.delta;
    }
}

TEST(Sidebar, HoldingASpinButtonHalfRepeatsItsClick) {
    Scene scene({kFourGroups});
    const Group& structures = kFourGroups[0];
    QToolButton* up = scene.spinHalf("Up");
    QTest::mousePress(up, Qt::LeftButton);
    // The press alone scrolls nothing; the steps come from the repeats while the button is held.
    EXPECT_EQ(scene.shownItems(), stacked(structures, 1, 6));
    // Waits for the third step and goes on as soon as it is seen; 5000 milliseconds is only the
    // upper limit.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return scene.shownItems() == stacked(structures, 4, 9); }, 5000));
    QTest::mouseRelease(up, Qt::LeftButton);
    QToolButton* down = scene.spinHalf("Down");
    QTest::mousePress(down, Qt::LeftButton);
    // Down stops at item 1 by itself, so it does not matter whether releasing the other half added
    // a further step.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return scene.shownItems() == stacked(structures, 1, 6); }, 5000));
    QTest::mouseRelease(down, Qt::LeftButton);
}

TEST(Sidebar, ClickingTheOpenGroupsHeaderScrollsBackAndStillReports) {
    Scene scene({kFourGroups});
    scene.clickUp();
    scene.clickUp();
    ASSERT_EQ(scene.shownItems(), stacked(kFourGroups[0], 3, 8));
    scene.clickHeader(1);
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[0], 1, 6));
    // Exactly one report, from the header: the two scroll clicks before it made none.
    EXPECT_EQ(scene.host.tabChanges, (QList<Call>{{scene.outlook, "Structures"}}));
}

TEST(Sidebar, WithoutTabChangeHandlerAHeaderClickOnlySwitchesTheGroup) {
    SidebarForm form{kFourGroups};
    form.bindTabChange = false;
    Scene scene(form);
    scene.clickHeader(3);
    EXPECT_EQ(scene.outlook->ActiveTab(), 3);
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[2], 1, 5));
    EXPECT_TRUE(scene.host.tabChanges.isEmpty());
    EXPECT_TRUE(scene.host.itemClicks.isEmpty());
}

TEST(Sidebar, OnlyAnIconClickReportsItsCaptionWithTheSidebarAsSender) {
    Scene scene({kFourGroups});
    QWidget* first = scene.shownPanels()[0];
    QTest::mouseClick(Scene::labelOf(first), Qt::LeftButton);
    // Both points miss the icon, which covers x 44 to 83 and y 5 to 44 of its panel: (5, 30) is to
    // the left of it and (64, 52) below it, at the height of the caption.
    QTest::mouseClick(first, Qt::LeftButton, {}, {5, 30});
    QTest::mouseClick(first, Qt::LeftButton, {}, {64, 52});
    EXPECT_TRUE(scene.host.itemClicks.isEmpty());

    QTest::mouseClick(Scene::iconOf(first), Qt::LeftButton);
    scene.clickHeader(4);
    // The panels are fetched again after the header click, because they now belong to group 4,
    // whose second item is Advanced carryall.
    QTest::mouseClick(Scene::iconOf(scene.shownPanels()[1]), Qt::LeftButton);
    EXPECT_EQ(scene.host.itemClicks, (QList<Call>{{scene.outlook, "Construction yard"},
                                                  {scene.outlook, "Advanced carryall"}}));
    // The one tab change comes from the header click; clicking icons adds none.
    EXPECT_EQ(scene.host.tabChanges.size(), 1);
}

// Everything a user could see of the sidebar's arrangement.
struct Arrangement {
    QList<QRect> headers;
    QList<std::pair<QString, int>> shown;
    bool strip;
    QRect inner;
    // Compares member by member, so a field added later is included by itself.
    bool operator==(const Arrangement&) const = default;
};

Arrangement arrangementOf(const Scene& scene) {
    Arrangement a;
    for (QToolButton* b : scene.headers()) {
        a.headers.append(b->geometry());
    }
    a.shown = scene.shownItems();
    a.strip = scene.strip()->isVisible();
    a.inner = scene.itemBox()->geometry();
    return a;
}

TEST(Sidebar, ActiveTabOutsideTheGroupsChangesNothing) {
    Scene scene({kFourGroups});
    // Scrolled first, because at the top a wrongly reset position would look the same as an
    // unchanged one.
    scene.clickUp();
    const Arrangement before = arrangementOf(scene);
    // 5 is the first number past the four groups. 0 is not in the list, since it is a valid value
    // with a meaning of its own.
    for (int value : {5, 99, -1}) {
        scene.outlook->setActiveTab(value);
        EXPECT_EQ(scene.outlook->ActiveTab(), 1) << value;
        EXPECT_EQ(arrangementOf(scene), before) << value;
    }
    // Still scrolled: the refused values did not reset the first shown item.
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[0], 2, 7));
}

TEST(Sidebar, ActiveTabZeroDocksEveryHeaderAtTheBottomAndLeavesTheItems) {
    Scene scene({kFourGroups});
    const Arrangement before = arrangementOf(scene);
    scene.outlook->setActiveTab(0);
    EXPECT_EQ(scene.outlook->ActiveTab(), 0);
    expectHeaderDocking(scene, 0);
    // No group is open, yet the panels of the last one stay, and so does the strip.
    EXPECT_EQ(scene.shownItems(), before.shown);
    EXPECT_EQ(scene.strip()->isVisible(), before.strip);
}

TEST(Sidebar, TwoSidebarsScrollIndependently) {
    Scene a({kFourGroups});
    Scene b({kFourGroups});
    for (int i = 0; i < 3; ++i) {
        a.clickUp();
    }
    EXPECT_EQ(a.shownItems(), stacked(kFourGroups[0], 4, 9));
    EXPECT_EQ(b.shownItems(), stacked(kFourGroups[0], 1, 6));
    // Seven clicks are one more than it takes to reach the end, so b stops at 7 while a has to
    // stay at 4.
    for (int i = 0; i < 7; ++i) {
        b.clickUp();
    }
    EXPECT_EQ(b.shownItems(), stacked(kFourGroups[0], 7, 12));
    EXPECT_EQ(a.shownItems(), stacked(kFourGroups[0], 4, 9));
}

TEST(Sidebar, SwitchingScrollingAndResizingCreateAndDestroyNoWidgets) {
    Scene scene({kFourGroups});
    const QList<QObject*> before = scene.host.findChildren<QObject*>();
    int destroyed = 0;
    for (QObject* object : before) {
        QObject::connect(object, &QObject::destroyed, [&destroyed] { ++destroyed; });
    }
    for (int g : {2, 4, 1, 3, 1}) {
        scene.clickHeader(g);
    }
    scene.clickUp();
    scene.clickUp();
    scene.clickDown();
    scene.outlook->setActiveTab(0);
    scene.outlook->setActiveTab(1);
    // Changes both width and height, so centring and the number of slots are worked out again with
    // the same widgets.
    scene.outlook->resize(150, 480);
    const QList<QObject*> after = scene.host.findChildren<QObject*>();
    // Compared as sets, because only which objects exist matters, not their order in the tree.
    EXPECT_EQ(QSet<QObject*>(after.begin(), after.end()),
              QSet<QObject*>(before.begin(), before.end()));
    // The sets alone could miss an object that was deleted and replaced by a new one at the same
    // address; the count would show it.
    EXPECT_EQ(destroyed, 0);
}

TEST(Sidebar, ResizingRecentresIconsAndCaptionsAndRearranges) {
    Scene scene({kFourGroups});
    scene.outlook->resize(161, 300);
    const QRect client = scene.outlook->contentsRect();
    expectHeaderDocking(scene, 1);
    // 300 - 88 = 212 leaves room for three slots.
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[0], 1, 3));
    for (QWidget* panel : scene.shownPanels()) {
        EXPECT_EQ(Scene::iconOf(panel)->x(), (161 - 40) / 2);
        const QLabel* label = Scene::labelOf(panel);
        EXPECT_EQ(label->x(), (161 - label->width()) / 2);
    }
    EXPECT_EQ(scene.itemBox()->width(), client.width() - 14);
}

// Seven items need exactly 420 pixels: the slot rule leaves the seventh out, so the strip
// must come to let the user scroll to it.
TEST(Sidebar, ItemsNeedingExactlyTheAvailableHeightCanStillAllBeReached) {
    // A copy, because the shared list is constant and used by the other tests.
    QList<Group> groups = kFourGroups;
    groups[0].items = groups[0].items.mid(0, 7);
    SidebarForm form{groups};
    // 88 + 420 = 508 pixels, which leaves exactly 420 for the items. The slot rule gives 419 / 60
    // = 6.
    form.height = 4 * kHeader + 7 * kSlot;
    Scene scene(form);
    EXPECT_EQ(scene.shownItems(), stacked(groups[0], 1, 6));
    ASSERT_TRUE(scene.strip()->isVisible());
    // One step is all there is: with seven items and six slots, the last possible first item is 2.
    scene.clickUp();
    EXPECT_EQ(scene.shownItems(), stacked(groups[0], 2, 7));
    scene.clickUp();
    EXPECT_EQ(scene.shownItems(), stacked(groups[0], 2, 7));
}

TEST(Sidebar, BuildReplacesTheOldControls) {
    Scene scene({kFourGroups});
    // A QPointer turns null when its object is deleted, which a plain pointer could not show.
    const QPointer<QToolButton> oldHeader = scene.headers()[0];
    const QPointer<QWidget> oldPanel = scene.shownPanels()[0];
    TOutlook other;
    other.resize(129, 501);
    other.setItems(scene.outlook->Items());
    // Handing over the items makes no controls by itself; the headers come with Build.
    EXPECT_TRUE(other.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).isEmpty());
    // Count(0) gives the number of groups.
    EXPECT_EQ(other.Items()->Count(0), 4);

    scene.outlook->Build();
    // No events are processed between Build and this check, so the old controls have to be deleted
    // within the call and not later from the event loop.
    EXPECT_TRUE(oldHeader.isNull());
    EXPECT_TRUE(oldPanel.isNull());
    EXPECT_EQ(scene.headers().size(), 4);
    int items = 0;
    for (const Group& g : kFourGroups) {
        items += int(g.items.size());
    }
    // Every item of every group has its panel from the start, 12 + 5 + 5 + 3 = 25, and the closed
    // groups' panels are merely hidden. A higher number would mean that old panels were left
    // behind.
    EXPECT_EQ(scene.itemBox()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), items);
    // Built with the group still open: arranged at once.
    EXPECT_EQ(scene.shownItems(), stacked(kFourGroups[0], 1, 6));
}

// How a sidebar is docked in its window is the window's form file's to say.
TEST(Sidebar, FreshSidebarIsGreyAndEmpty) {
    TOutlook outlook;
    EXPECT_EQ(outlook.width(), 110);
    EXPECT_EQ(outlook.palette().color(outlook.backgroundRole()), QColor(128, 128, 128));
    EXPECT_EQ(outlook.ActiveTab(), 0);
    // Without groups even tab 1 is out of range and is refused.
    outlook.setActiveTab(1);
    EXPECT_EQ(outlook.ActiveTab(), 0);
    // isHidden and not isVisible, which would be false in any case because this sidebar is never
    // shown.
    EXPECT_TRUE(outlook.findChild<QWidget*>("FScrollStrip")->isHidden());
}

// Windows' own style draws a tool button flat while the mouse is not over it, but only on the
// Windows platform, with the system's theme at hand: elsewhere this one stands in for it.
class FlatToolButtonStyle : public QProxyStyle {
  public:
    FlatToolButtonStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Leaves out only the button panel, and only while the mouse is elsewhere. Everything else
        // is drawn by Fusion, so a header that relied on this panel would lose its face.
        if (element != PE_PanelButtonTool || option->state & State_MouseOver) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

struct StyleCase {
    const char* name;
    // A function and not a finished style, because QApplication takes ownership of the style it is
    // given and deletes it when the next one is set.
    std::function<QStyle*()> make;  // gives null where there is no such style
};

// gtest finds this by its name and prints the case's name instead of the raw bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << c.name;
}

QStyle* styleNamed(const char* name) {
    return QStyleFactory::create(QString::fromLatin1(name));
}

// A header looks like the button it is in every style: as a push button of its size, caption
// and face would, and not flat or with the text of a disabled one, as some styles draw a tool
// button.
class EveryStyle : public ::testing::TestWithParam<StyleCase> {
  protected:
    void SetUp() override {
        // Stored before the possible skip, because TearDown also runs for a skipped test and needs
        // the name.
        kept_ = QApplication::style()->name();
        QStyle* style = GetParam().make();
        if (!style) {
            GTEST_SKIP() << "no style " << GetParam().name << " here";
        }
        QApplication::setStyle(style);
    }
    // Made anew from its name, since the style object that was in use at the start was deleted
    // when SetUp replaced it.
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(kept_)); }

  private:
    QString kept_;
};

TEST_P(EveryStyle, HeadersAreDrawnAsPushButtons) {
    Scene scene({kFourGroups});
    for (QToolButton* header : scene.headers()) {
        SCOPED_TRACE(header->text().toStdString());
        // Made a child of the sidebar so that it inherits the same palette and surroundings as the
        // header. It lives for one round of the loop only.
        QPushButton button(header->text(), scene.outlook);
        // Keeps the button from taking the focus, whose frame would make the pictures differ.
        button.setFocusPolicy(Qt::NoFocus);
        button.setFont(header->font());
        button.setGeometry(header->geometry());
        button.show();
        EXPECT_TRUE(header->isEnabled());
        // Compares the whole pictures, so one differing pixel is enough to fail.
        EXPECT_EQ(header->grab().toImage(), button.grab().toImage());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sidebar, EveryStyle,
    ::testing::Values(StyleCase{"Fusion", [] { return styleNamed("Fusion"); }},
                      StyleCase{"Windows", [] { return styleNamed("Windows"); }},
                      StyleCase{"WindowsVista", [] { return styleNamed("WindowsVista"); }},
                      StyleCase{"FlatToolButtons", [] { return new FlatToolButtonStyle; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A program may keep its form classes in a registry of its own: everything the sidebar's form
// file needs, its model's Items properties included, lands there and nowhere else.
TEST(SidebarForm, RegistersIntoTheRegistryItIsGiven) {
    // A local registry, passed to the loader as its third argument. The class of the host has to
    // be added here as well, since the form's root names it.
    forms::Registry registry;
    controls::registerFormClasses(registry);
    registry.addClass("TSidebarHost", "TControl", {});
    SidebarForm form{{kFourGroups[0]}};
    form.bindTabChange = false;
    TSidebarHost host;
    forms::Loader(&host, "local", registry).load(forms::parse(form.text(), "local"));
    auto* outlook = host.findChild<TOutlook*>("Outlook1");
    ASSERT_NE(outlook, nullptr);
    EXPECT_EQ(outlook->Items()->Count(0), 1);
    // Groups and items both count from 1 here, so (1, 2) is items[1], Windtrap.
    EXPECT_EQ(outlook->Items()->ItemCaption(1, 2), kFourGroups[0].items[1]);
    EXPECT_EQ(outlook->ActiveTab(), 1);
}

// PNG keeps the pixels exactly, so the loaded picture can be compared with the original for
// equality.
QByteArray png(const QImage& picture) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return data;
}

// A flat image placed by a form file carries its text, its picture and its click handler.
class TImageHost : public QWidget {
    Q_OBJECT
  public:
    QList<QObject*> clicks;
  public slots:
    void Image1Click(QObject* Sender) { clicks.append(Sender); }
};

TEST(FlatImageForm, LoadsTextPictureAndClickHandler) {
    controls::registerFormClasses(forms::Registry::global());
    forms::Registry::global().addClass("TImageHost", "TControl", {});
    forms::Object image{"Image1", "TFlatImage", {}, {}, 0};
    // The property names are those of a form file: Picture.Data holds a whole PNG file as binary
    // data, and OnClick names a slot of TImageHost.
    image.properties = {{"Width", forms::Value::fromInteger(40), 0},
                        {"Height", forms::Value::fromInteger(40), 0},
                        {"StrValue", forms::Value::fromString("Windtrap"), 0},
                        {"Picture.Data", forms::Value::fromBinary(png(icon(7))), 0},
                        {"OnClick", forms::Value::fromIdentifier("Image1Click"), 0}};
    const forms::Object root{"Host", "TImageHost", {}, {image}, 0};
    TImageHost host;
    forms::Loader(&host, "test").load(forms::parse(forms::write(root), "test"));
    auto* loaded = host.findChild<TFlatImage*>("Image1");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->StrValue(), "Windtrap");
    // A decoded PNG may come in another pixel format, and QImage's comparison takes the format
    // into account, so it is converted first.
    EXPECT_EQ(loaded->Picture().convertToFormat(QImage::Format_ARGB32), icon(7));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(loaded, Qt::LeftButton);
    // Exactly one call, with the loaded image itself as the sender.
    EXPECT_EQ(host.clicks, QList<QObject*>{loaded});
}

}  // namespace

#include "OutlookTest.moc"
