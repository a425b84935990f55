// The editing groups: picking a unit by its icon, Set, Reset and Default, and what a save
// then writes.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "EditorFixture.h"
#include "rules/Rules.h"

namespace {

struct PageCase {
    int page;
    const char* group;
    const char* caption;
    const char* section;
    const char* cost;  // edit names
    const char* buildTime;
};

const PageCase pageCases[] = {
    {1, "Structures", "Windtrap", "[ATSmWindtrap]", "ACost", "ABuildTime"},
    {2, "Infantry", "Scout", "[HKScout]", "HCost", "HBuildTime"},
    {3, "Vehicles", "Laser tank", "[ORLaserTank]", "OCost", "OBuildTime"},
    {4, "Fremen", "Fedaykin", "[FRADVFremen]", "SCost", "SBuildTime"},
};

class PageTest : public EditorTest, public ::testing::WithParamInterface<PageCase> {};

int catalogueIndex(const char* section) {
    for (size_t i = 0; i < rules::UnitCatalogue.size(); ++i) {
        if (rules::UnitCatalogue[i].Header == section) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

// Each page searches only its own part of the catalogue: the Harkonnen "Scout" is unit 25,
// not the Atreides (0..24) or Ordos (51..75) scout of the same caption.
TEST_P(PageTest, ClickingAnIconShowsThatPagesUnit) {
    const PageCase& c = GetParam();
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(c.page, QString::fromLatin1(c.group), QString::fromLatin1(c.caption));
    EXPECT_EQ(GroupTitle(c.page), QString::fromLatin1(c.caption));
    EXPECT_EQ(form->page(c.page).SelectedUnit(), catalogueIndex(c.section));
    EXPECT_EQ(Edit(c.cost)->text().toLatin1(), ValueIn(rules, c.section, "Cost"));
    EXPECT_EQ(Edit(c.buildTime)->text().toLatin1(), ValueIn(rules, c.section, "BuildTime"));
    if (c.page == 2) {
        EXPECT_EQ(form->page(2).SelectedUnit(), 25);
    }
}

// Return in the cost field and the keypad's Enter in the build-time field each do the page's
// "Set"; a value the file cannot hold is refused in the error box, as the button refuses it.
TEST_P(PageTest, EnterInAFieldSetsThePagesValues) {
    const PageCase& c = GetParam();
    WriteRules(ExampleRules());
    Start();
    ClickItem(c.page, QString::fromLatin1(c.group), QString::fromLatin1(c.caption));
    const size_t unit = size_t(form->page(c.page).SelectedUnit());
    ASSERT_EQ(rules::UnitCatalogue[unit].Header, c.section);

    Type(c.cost, QStringLiteral("4321"));
    QTest::keyClick(Edit(c.cost), Qt::Key_Return);
    EXPECT_EQ(Current(unit).Cost, "4321");

    Type(c.buildTime, QStringLiteral("65"));
    QTest::keyClick(Edit(c.buildTime), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Current(unit).BuildTime, "65");
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();

    Type(c.cost, QStringLiteral("7\u20AC"));
    QTest::keyClick(Edit(c.cost), Qt::Key_Return);
    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(modal.errors[0].contains(QLatin1String("Latin-1")))
        << modal.errors[0].toStdString();
    EXPECT_EQ(Current(unit).Cost, "4321");
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageTest, ::testing::ValuesIn(pageCases));

TEST_F(EditorTest, ButtonsDoNothingBeforeAUnitIsPicked) {
    WriteRules(ExampleRules());
    Start();
    const auto before = CurrentUnits();
    Type("ACost", QStringLiteral("77"));
    for (const char* button : {"Button1", "Button2", "Button3"}) {
        Press(button);
    }
    EXPECT_EQ(Edit("ACost")->text(), QStringLiteral("77"));
    EXPECT_TRUE(Edit("ABuildTime")->text().isEmpty());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Current(i).Cost, before[i].Cost) << i;
        EXPECT_EQ(Current(i).BuildTime, before[i].BuildTime) << i;
    }
    EXPECT_TRUE(modal.errors.isEmpty());
}

TEST_F(EditorTest, SetResetDefaultAndWhatASaveWrites) {
    const QByteArray rules = ExampleRules();
    const QByteArray cost = ValueIn(rules, "[ORLaserTank]", "Cost");
    const QByteArray buildTime = ValueIn(rules, "[ORLaserTank]", "BuildTime");
    WriteRules(rules);
    Start();
    ClickItem(3, QStringLiteral("Vehicles"), QStringLiteral("Laser tank"));

    // Reset drops typing since the selection ...
    Type("OCost", QStringLiteral("1234"));
    Press("Button8");
    EXPECT_EQ(Edit("OCost")->text().toLatin1(), cost);

    // ... and since the last Set, whose values it then shows.
    Type("OCost", QStringLiteral("1234"));
    Type("OBuildTime", QString());
    Press("Button7");
    Type("OCost", QStringLiteral("99"));
    Press("Button8");
    EXPECT_EQ(Edit("OCost")->text(), QStringLiteral("1234"));
    EXPECT_TRUE(Edit("OBuildTime")->text().isEmpty());

    // Another page and back: the fields and the selection stay.
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    ShowPage(3);
    EXPECT_EQ(Edit("OCost")->text(), QStringLiteral("1234"));
    Press("Button8");
    EXPECT_EQ(Edit("OCost")->text(), QStringLiteral("1234"));

    Trigger("Savefile1");
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    const QByteArray edited = WithValue(WithValue(rules, "[ORLaserTank]", "Cost", "1234"),
                                        "[ORLaserTank]", "BuildTime", "");
    EXPECT_EQ(RulesOnDisk(), edited);
    EXPECT_TRUE(RulesOnDisk().contains("\r\nBuildTime = \r\n"));

    // Default brings back the values read at start, not the saved ones.
    Press("Button9");
    EXPECT_EQ(Edit("OCost")->text().toLatin1(), cost);
    EXPECT_EQ(Edit("OBuildTime")->text().toLatin1(), buildTime);
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), rules);
}

// The document is the one keeper of the values: whatever changes a unit's kept values through
// it reaches the fields of the page that shows that unit, and no other page's.
TEST_F(EditorTest, AChangeKeptByTheDocumentReachesThePageShowingTheUnit) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    ClickItem(1, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    const QString atreidesCost = Edit("ACost")->text();
    const int unit = form->page(2).SelectedUnit();
    ASSERT_GE(unit, 0);

    form->document().setValues(unit, {"123", "45"});
    EXPECT_EQ(Edit("HCost")->text(), QStringLiteral("123"));
    EXPECT_EQ(Edit("HBuildTime")->text(), QStringLiteral("45"));
    EXPECT_EQ(Edit("ACost")->text(), atreidesCost);

    form->document().restoreLoaded(unit);
    EXPECT_EQ(Edit("HCost")->text(), QString::fromLatin1(Loaded(size_t(unit)).Cost));
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), ExampleRules());
}

TEST_F(EditorTest, AUnitMissingFromTheFileIsNeverSelected) {
    QByteArray rules = ExampleRules();
    rules.replace("[HKScout]\r\n", "[HKScoutRetired]\r\n");
    WriteRules(rules);
    Start();
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Light infantry"));
    ASSERT_GE(form->page(2).SelectedUnit(), 0);

    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    EXPECT_EQ(GroupTitle(2), QStringLiteral("Scout"));
    EXPECT_TRUE(Edit("HCost")->text().isEmpty());
    EXPECT_TRUE(Edit("HBuildTime")->text().isEmpty());
    EXPECT_EQ(form->page(2).SelectedUnit(), -1);
    // The fields say why they cannot be edited.
    for (const char* name : {"HCost", "HBuildTime"}) {
        EXPECT_FALSE(Edit(name)->isEnabled()) << name;
        EXPECT_EQ(Edit(name)->placeholderText(),
                  QStringLiteral("no section [HKScout] in Rules.txt"));
        EXPECT_EQ(Edit(name)->toolTip(), Edit(name)->placeholderText());
    }
    // Set, reached all the same, says why nothing can be kept, as for a unit without a cost
    // line.
    Press("Button4");
    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(
        modal.errors[0].contains(QStringLiteral("no section for Harkonnen/Scout ([HKScout])")))
        << modal.errors[0].toStdString();
    EXPECT_TRUE(modal.details[0].contains(QStringLiteral("[HKScout]")));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(Find<QAction>("Undo1")->isEnabled());
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), rules);
    // Reset and Default have nothing to do.
    Press("Button5");
    Press("Button6");
    EXPECT_EQ(modal.errors.size(), 1);

    // Another unit is edited as ever; so is this one once the file has its section again.
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Light infantry"));
    EXPECT_TRUE(Edit("HCost")->isEnabled());
    EXPECT_TRUE(Edit("HCost")->placeholderText().isEmpty());
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    WriteRules(ExampleRules());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->document().values().found(25); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edit("HCost")->isEnabled(); }));
    EXPECT_EQ(form->page(2).SelectedUnit(), 25);
    EXPECT_FALSE(Edit("HCost")->text().isEmpty());
}

namespace {

enum class Entry { Typed, Pasted };

struct RefusedCase {
    const char* name;
    QString cost;
    QString buildTime;
    Entry entry;
    const char* reason;  // a word the error box must hold
};

class RefusedTest : public EditorTest, public ::testing::WithParamInterface<RefusedCase> {
  protected:
    void Enter(const char* edit, const QString& text, Entry entry) {
        if (entry == Entry::Typed) {
            Type(edit, text);
            return;
        }
        Type(edit, QString());
        QApplication::clipboard()->setText(text);
        QTest::keyClick(Edit(edit), Qt::Key_V, Qt::ControlModifier);
    }
};

const RefusedCase refusedCases[] = {
    {"LineBreakInCost", QStringLiteral("12\n34"), QStringLiteral("5"), Entry::Pasted, "line break"},
    {"CarriageReturnInBuildTime", QStringLiteral("5"), QStringLiteral("7\r"), Entry::Pasted,
     "line break"},
    {"EndOfFileMark", QStringLiteral("1\x1A"), QStringLiteral("5"), Entry::Pasted, "0x1A"},
    {"BeyondLatin1", QStringLiteral("5"), QStringLiteral("9\u20AC"), Entry::Typed, "Latin-1"},
};

}  // namespace

// The rules file is 8-bit text read line by line: a value that would split its line, end the
// file or not fit a byte is refused, and neither value changes.
TEST_P(RefusedTest, SetRefusesTextTheFileCannotHold) {
    const RefusedCase& c = GetParam();
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    const rules::TUnit before = Current(25);
    Enter("HCost", c.cost, c.entry);
    Enter("HBuildTime", c.buildTime, c.entry);
    ASSERT_EQ(Edit("HCost")->text(), c.cost) << "the field did not take the text";
    ASSERT_EQ(Edit("HBuildTime")->text(), c.buildTime) << "the field did not take the text";

    Press("Button4");
    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(modal.errors[0].contains(QLatin1String(c.reason))) << modal.errors[0].toStdString();
    EXPECT_TRUE(modal.errors[0].endsWith(u'.'));
    EXPECT_EQ(Current(25).Cost, before.Cost);
    EXPECT_EQ(Current(25).BuildTime, before.BuildTime);
    EXPECT_EQ(Edit("HCost")->text(), c.cost);
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), rules);
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedTest, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });
