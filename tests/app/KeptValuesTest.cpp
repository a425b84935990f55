// Each value is either as in the file or kept here, on its own: another program's change of a
// value not kept here comes in and is never written back over, whatever the unit's other
// value; undo goes back to "as in the file", not to an old text; and a save leaves out nothing
// that is typed.
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "EditorFixture.h"
#include "rules/Rules.h"

namespace {

constexpr int kConYard = 13;  // Atreides/Construction yard
constexpr int kFactory = 20;  // Atreides/Factory

// What another program (krvn-rules set, a text editor) does to the rules file.
void SetInFile(const QString& path, int unit, rules::Field which, const std::string& value) {
    rules::RulesDocument other = rules::loadRulesFile(path.toStdString());
    other.setValue(unit, which, value);
    rules::saveRulesFile(other);
}

class KeptValuesTest : public EditorTest {
  protected:
    QString RulesPath() const { return dir.filePath(QStringLiteral("Rules.txt")); }
    std::string InFile(int unit, rules::Field which) const {
        return rules::valueOf(rules::loadRulesFile(RulesPath().toStdString()).current(unit), which);
    }
    void WaitForFile(int unit, rules::Field which, const std::string& value) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return rules::valueOf(form->document().values().inFile(unit), which) == value;
        })) << "the window did not read the file again";
    }
};

// A cost kept here leaves the build time as in the file: another program's new build time
// comes into the field and the save does not write the old one back.
TEST_F(KeptValuesTest, AnotherProgramsValueComesInBesideAValueKeptHere) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Factory"));
    Type("ACost", QStringLiteral("1777"));
    QTest::keyClick(Edit("ACost"), Qt::Key_Return);

    SetInFile(RulesPath(), kFactory, rules::Field::BuildTime, "222");
    WaitForFile(kFactory, rules::Field::BuildTime, "222");
    EXPECT_EQ(Edit("ABuildTime")->text(), QStringLiteral("222"));
    EXPECT_EQ(Current(kFactory).BuildTime, "222");

    // The file changes the kept value too: it stays, and the status bar says so.
    SetInFile(RulesPath(), kFactory, rules::Field::Cost, "1900");
    WaitForFile(kFactory, rules::Field::Cost, "1900");
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("Atreides/Factory cost: kept 1777; the file now says 1900"));
    EXPECT_EQ(Edit("ACost")->text(), QStringLiteral("1777"));

    Trigger("Savefile1");
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(InFile(kFactory, rules::Field::Cost), "1777");
    EXPECT_EQ(InFile(kFactory, rules::Field::BuildTime), "222");
}

// Undoing the only edit of a value leaves it as the file has it now; redo keeps the edit again.
TEST_F(KeptValuesTest, UndoGoesBackToTheFilesValueNotToAnOldText) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Construction yard"));
    Type("ACost", QStringLiteral("4302"));
    Press("Button1");
    SetInFile(RulesPath(), kConYard, rules::Field::Cost, "4303");
    WaitForFile(kConYard, rules::Field::Cost, "4303");

    Trigger("Undo1");
    EXPECT_EQ(Current(kConYard).Cost, "4303");
    EXPECT_EQ(Edit("ACost")->text(), QStringLiteral("4303"));
    EXPECT_FALSE(form->isWindowModified());
    Trigger("Savefile1");
    EXPECT_EQ(InFile(kConYard, rules::Field::Cost), "4303");

    Trigger("Redo1");
    EXPECT_EQ(Current(kConYard).Cost, "4302");
    EXPECT_TRUE(form->isWindowModified());
    Trigger("Savefile1");
    EXPECT_EQ(InFile(kConYard, rules::Field::Cost), "4302");

    // Past a save of ours, "as in the file" is what the file held before that save.
    Trigger("Undo1");
    EXPECT_EQ(Current(kConYard).Cost, "4303");
    EXPECT_TRUE(form->isWindowModified());
}

// What is typed and not yet kept is kept by a save, as Set would keep it; a caption without
// its mark never sits beside a tinted field.
TEST_F(KeptValuesTest, ASaveKeepsWhatIsTypedOnThePageShown) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Factory"));
    Type("ACost", QStringLiteral("1234"));
    Activate();
    QTest::keyClick(Edit("ACost"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(RulesOnDisk(), WithValue(rules, "[ATFactory]", "Cost", "1234"));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(Edit("ACost")->property("typed").toBool());

    // A typed value the value rule refuses gets Set's box, and nothing is saved.
    Type("ABuildTime", QString(QChar(0x20AC)));  // the euro sign is outside Latin-1
    Trigger("Savefile1");
    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(modal.errors[0].contains(QStringLiteral("Atreides/Factory buildtime")))
        << modal.errors[0].toStdString();
    EXPECT_EQ(RulesOnDisk(), WithValue(rules, "[ATFactory]", "Cost", "1234"));
}

TEST_F(KeptValuesTest, TypingDroppedByPickingAnotherUnitIsNamed) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Factory"));
    Type("ACost", QStringLiteral("1777"));
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("Atreides/Factory cost: typed 1777, not kept"));
    EXPECT_FALSE(form->isWindowModified());
}

// Undo and redo may change a unit no page shows: the status bar says what they changed.
TEST_F(KeptValuesTest, UndoAndRedoSayWhatTheyChanged) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    const QString cost = Edit("ACost")->text();
    Type("ACost", QStringLiteral("555"));
    Press("Button1");
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Factory"));
    Trigger("Undo1");
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("Undone: Set Atreides/Windtrap cost, 555 back to %1").arg(cost));
    Trigger("Redo1");
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("Redone: Set Atreides/Windtrap cost, %1 to 555").arg(cost));
    Type("ACost", QString());
    Type("ABuildTime", QStringLiteral("9"));
    Press("Button1");
    Trigger("Undo1");
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("Undone: Set Atreides/Factory cost and build time, (empty) and 9 back "
                             "to %1 and %2")
                  .arg(QString::fromLatin1(Loaded(kFactory).Cost),
                       QString::fromLatin1(Loaded(kFactory).BuildTime)));
}

}  // namespace
