// What the window shows and what the file holds never differ without a word: values a save
// cannot write are refused, changes on disk come in, typing not kept is marked, unsaved values
// are marked and kept for the next start, and every kept value can be undone.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "EditorFixture.h"
#include "app/Journal.h"
#include "app/PathText.h"
#include "app/RecentFiles.h"
#include "rules/Rules.h"

#include <filesystem>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr int kConYard = 13;  // Atreides/Construction yard, 150 in the example file
constexpr int kWindtrap = 14;
constexpr int kHScout = 25;

QByteArray replaced(QByteArray bytes, const char* from, const char* to) {
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from;
    return bytes.replace(at, qsizetype(qstrlen(from)), to);
}

struct UnwritableCase {
    const char* name;
    const char* from;  // in the example's Refinery section
    const char* to;
};

const UnwritableCase unwritableCases[] = {
    {"NoCostLine", "Size = 3\r\nCost = 1400\r\n", "Size = 3\r\n"},
    {"CostAfterBuildTime", "Cost = 1400\r\nBuildTime = 154\r\n",
     "BuildTime = 154\r\nCost = 1400\r\n"},
};

class UnwritableTest : public EditorTest, public ::testing::WithParamInterface<UnwritableCase> {};

// A save replaces lines and never adds one: a cost it has no line for is refused at Set, in the
// command line's words, and nothing changes.
TEST_P(UnwritableTest, SetRefusesAValueTheSaveCannotWrite) {
    const UnwritableCase& c = GetParam();
    QByteArray rules = ExampleRules();
    const qsizetype refinery = rules.indexOf("[ATRefinery]");
    rules = rules.left(refinery) + replaced(rules.mid(refinery), c.from, c.to);
    WriteRules(rules);
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Refinery"));
    const rules::TUnit before = Current(size_t(form->page(1).SelectedUnit()));
    Type("ACost", QStringLiteral("999"));
    Press("Button1");

    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(modal.errors[0].contains(QStringLiteral("Atreides/Refinery has no cost line")))
        << modal.errors[0].toStdString();
    EXPECT_TRUE(modal.details[0].contains(QStringLiteral("[ATRefinery]")));
    EXPECT_EQ(Current(size_t(form->page(1).SelectedUnit())).Cost, before.Cost);
    EXPECT_FALSE(form->isWindowModified());
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), rules);
}

INSTANTIATE_TEST_SUITE_P(Values, UnwritableTest, ::testing::ValuesIn(unwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file whose lines end in LF only is reported once, with the offer to convert it; left as it
// is when the offer is declined, and read as the game reads it once converted.
TEST_F(EditorTest, AFileWithLineFeedsOnlyIsReportedOnceAndConvertedOnRequest) {
    const QByteArray lineFeeds = ExampleRules().replace("\r\n", "\n");
    for (const bool convert : {false, true}) {
        WriteRules(lineFeeds);
        modal.questions.clear();
        modal.answer = convert;
        Start();
        EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
        ASSERT_EQ(modal.questions.size(), 1);
        EXPECT_TRUE(modal.questions[0].contains(QStringLiteral("LF only")));
        EXPECT_TRUE(modal.questions[0].contains(QStringLiteral("0 carriage returns")));
        EXPECT_FALSE(modal.questions[0].contains(QStringLiteral("unix2dos")));
        EXPECT_EQ(RulesOnDisk(), convert ? ExampleRules() : lineFeeds);
        EXPECT_EQ(form->document().values().found(0), convert);
        form.reset();
    }
}

// Line feeds end no line, but a file that has none of the catalogued sections and whose lines
// end in CR LF has nothing to convert: it gets no box that says its lines end in LF only.
TEST_F(EditorTest, AFileWithoutUnitsIsNotTakenForOneWithLineFeedsOnly) {
    WriteRules("[SomeOtherGame]\r\nCost = 5\r\n");
    Start();
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
}

// Another program's save comes in for every value not kept here; a kept value stays kept,
// and is written by the next save over the other program's, which the status bar names.
TEST_F(EditorTest, ChangesOnDiskReachTheWindowAndKeptValuesStay) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Construction yard"));
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("1"));
    Press("Button4");

    rules::RulesDocument other = rules::loadRulesFile(dir.filePath("Rules.txt").toStdString());
    other.setValue(kConYard, rules::Field::Cost, "300");
    other.setValue(kHScout, rules::Field::Cost, "2");
    other.setValue(kHScout, rules::Field::BuildTime, "77");
    rules::saveRulesFile(other);

    ASSERT_TRUE(QTest::qWaitFor([&] { return Edit("ACost")->text() == QStringLiteral("300"); }))
        << Edit("ACost")->text().toStdString();
    EXPECT_EQ(Current(kConYard).Cost, "300");
    EXPECT_EQ(Edit("HCost")->text(), QStringLiteral("1"));
    EXPECT_EQ(Current(kHScout).BuildTime, "77");  // not kept here: the file's
    EXPECT_EQ(Edit("HBuildTime")->text(), QStringLiteral("77"));
    EXPECT_EQ(StatusMessage(), QStringLiteral("Harkonnen/Scout cost: kept 1; the file now says 2"));
    EXPECT_TRUE(form->isWindowModified());

    // The watch goes on after the file was replaced.
    other.setValue(kConYard, rules::Field::Cost, "400");
    rules::saveRulesFile(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edit("ACost")->text() == QStringLiteral("400"); }))
        << Edit("ACost")->text().toStdString();

    Trigger("Savefile1");
    const rules::RulesDocument saved =
        rules::loadRulesFile(dir.filePath("Rules.txt").toStdString());
    EXPECT_EQ(saved.current(kConYard).Cost, "400");
    EXPECT_EQ(saved.current(kHScout).Cost, "1");
    EXPECT_EQ(saved.current(kHScout).BuildTime, "77");
}

// Another program renamed the section of a value kept here and not yet saved, and the window
// has read the file again: the save finds no line for the value, so it writes nothing and the
// box names the value, rather than taking it for saved.
TEST_F(EditorTest, ASaveThatFindsNoLineForAKeptValueWritesNothingAndSaysWhich) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("1"));
    Press("Button4");
    const QByteArray renamed = replaced(ExampleRules(), "[HKScout]", "[HKScoutOld]");
    WriteRules(renamed);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->document().values().inFile(kHScout).Name.empty(); }));

    Trigger("Savefile1");
    ASSERT_EQ(modal.errors.size(), 1);
    EXPECT_TRUE(modal.errors[0].startsWith(QStringLiteral("Nothing was written")))
        << modal.errors[0].toStdString();
    EXPECT_TRUE(modal.details[0].contains(QStringLiteral("no section for Harkonnen/Scout")))
        << modal.details[0].toStdString();
    EXPECT_EQ(RulesOnDisk(), renamed);
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(Current(kHScout).Cost, "1");
}

// A save makes a new file: another name of the old one (a hard link) keeps the old content,
// and the status bar says so after that save only.
TEST_F(EditorTest, ASaveSaysWhenAHardLinkKeepsTheOldContent) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("42"));
    Press("Button1");
    Trigger("Savefile1");
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_FALSE(StatusMessage().contains(QStringLiteral("hard link")))
        << StatusMessage().toStdString();

    const QByteArray saved = RulesOnDisk();
    const QString other = dir.filePath(QStringLiteral("Rules-linked.txt"));
    std::filesystem::create_hard_link(dir.filePath(QStringLiteral("Rules.txt")).toStdString(),
                                      other.toStdString());
    Type("ACost", QStringLiteral("43"));
    Press("Button1");
    Trigger("Savefile1");
    ASSERT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_TRUE(StatusMessage().contains(QStringLiteral("a hard link")))
        << StatusMessage().toStdString();
    QFile link(other);
    ASSERT_TRUE(link.open(QIODevice::ReadOnly));
    EXPECT_EQ(link.readAll(), saved);
}

TEST_F(EditorTest, TypingNotKeptIsMarkedUntilSetOrReset) {
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    QLineEdit* cost = Edit("ACost");
    const QColor plain = cost->palette().color(QPalette::Base);
    EXPECT_TRUE(cost->toolTip().isEmpty());

    Type("ACost", QStringLiteral("5"));
    EXPECT_NE(cost->palette().color(QPalette::Base), plain);
    EXPECT_TRUE(cost->toolTip().contains(QStringLiteral("Set")));
    EXPECT_EQ(Edit("ABuildTime")->palette().color(QPalette::Base), plain);
    Press("Button2");  // Reset
    EXPECT_EQ(cost->palette().color(QPalette::Base), plain);

    Type("ACost", QStringLiteral("5"));
    Press("Button1");  // Set
    EXPECT_EQ(cost->palette().color(QPalette::Base), plain);
    EXPECT_TRUE(cost->toolTip().isEmpty());
}

// A value stays text and a save writes any, but one the game may not read as a number is
// marked, kept or typed.
TEST_F(EditorTest, AValueThatIsNotAWholeNumberIsMarkedYetKept) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    QLineEdit* cost = Edit("ACost");
    const QColor plain = cost->palette().color(QPalette::Base);
    const QString warning = QStringLiteral("Not a whole number: the game may not read it");
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("12 "), QString()}) {
        Type("ACost", text);
        Press("Button1");
        EXPECT_NE(cost->palette().color(QPalette::Base), plain) << text.toStdString();
        EXPECT_EQ(cost->toolTip(), warning) << text.toStdString();
    }
    Type("ACost", QStringLiteral("abc"));
    Press("Button1");
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), WithValue(rules, "[ATSmWindtrap]", "Cost", "abc"));
    // Shown afresh, the field says it still.
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Refinery"));
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    EXPECT_EQ(cost->toolTip(), warning);

    Type("ACost", QStringLiteral("1200"));
    Press("Button1");
    EXPECT_EQ(cost->palette().color(QPalette::Base), plain);
    EXPECT_TRUE(cost->toolTip().isEmpty());
    EXPECT_EQ(Edit("ABuildTime")->palette().color(QPalette::Base), plain);
}

TEST_F(EditorTest, UndoAndRedoStepThroughKeptValuesAndTheCaptionFollows) {
    WriteRules(ExampleRules());
    Start();
    Activate();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    const std::string cost = Current(kWindtrap).Cost;
    EXPECT_FALSE(Find<QAction>("Undo1")->isEnabled());
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE"));

    Type("ACost", QStringLiteral("42"));
    QTest::keyClick(Edit("ACost"), Qt::Key_Return);
    EXPECT_EQ(Current(kWindtrap).Cost, "42");
    EXPECT_EQ(Find<QAction>("Undo1")->text(), QStringLiteral("&Undo Set Windtrap cost"));
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE*"));

    // The field's own typing goes first, then the kept value.
    QTest::keyClick(Edit("ACost"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(Edit("ACost")->text(), QStringLiteral("42"));
    EXPECT_EQ(Current(kWindtrap).Cost, "42");
    while (Edit("ACost")->isUndoAvailable()) {
        QTest::keyClick(Edit("ACost"), Qt::Key_Z, Qt::ControlModifier);
    }
    QTest::keyClick(Edit("ACost"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Current(kWindtrap).Cost, cost);
    EXPECT_EQ(Edit("ACost")->text(), QString::fromLatin1(cost));
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE"));

    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Current(kWindtrap).Cost, "42");
    EXPECT_EQ(Edit("ACost")->text(), QStringLiteral("42"));
    Press("Button3");  // Default
    EXPECT_EQ(Find<QAction>("Undo1")->text(), QStringLiteral("&Undo Default Windtrap"));
    Trigger("Undo1");
    EXPECT_EQ(Current(kWindtrap).Cost, "42");

    Trigger("Savefile1");
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE"));
    Trigger("Undo1");
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE*"));
}

// Closing without a save asks nothing and leaves the file as it was, but the kept values come
// back at the next start on the same file, as one step that Undo drops.
TEST_F(EditorTest, UnsavedValuesComeBackAtTheNextStart) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    const QSize pagesRoom = form->clientArea()->size();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("42"));
    Type("ABuildTime", QStringLiteral("43"));
    Press("Button1");
    form->close();
    form.reset();
    EXPECT_EQ(RulesOnDisk(), rules);

    Start();
    // The status bar that says so comes below the pages, which keep their room.
    EXPECT_EQ(form->clientArea()->size(), pagesRoom);
    EXPECT_EQ(Current(kWindtrap).Cost, "42");
    EXPECT_EQ(Current(kWindtrap).BuildTime, "43");
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(StatusMessage(), QStringLiteral("2 unsaved values from the last session brought back "
                                              "(Atreides/Windtrap); Edit > Undo drops them"));
    Trigger("Undo1");
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("Undone: Bring back Atreides/Windtrap cost and build time, 42 and 43 "
                             "back to %1 and %2")
                  .arg(QString::fromLatin1(Loaded(kWindtrap).Cost),
                       QString::fromLatin1(Loaded(kWindtrap).BuildTime)));
    EXPECT_FALSE(form->isWindowModified());
    form.reset();

    Start();
    EXPECT_EQ(Current(kWindtrap).Cost, Loaded(kWindtrap).Cost);
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(EditorTest, ADamagedJournalIsSetAsideNotTrusted) {
    WriteRules(ExampleRules());
    const app::Journal journal(dir.filePath(QStringLiteral("Rules.txt")).toStdString());
    ASSERT_TRUE(QDir().mkpath(app::Journal::folder()));
    QFile file(journal.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"units\": [{\"header\": \"[ATSmWindtrap]\", \"cost\": 5}]}");
    file.close();

    Start();
    EXPECT_TRUE(modal.errors.isEmpty());
    EXPECT_TRUE(StatusMessage().contains(QStringLiteral("damaged")));
    EXPECT_EQ(Current(kWindtrap).Cost, Loaded(kWindtrap).Cost);
    EXPECT_FALSE(QFile::exists(journal.path()));
    EXPECT_TRUE(QFile::exists(journal.path() + QStringLiteral(".damaged")));
}

// Save as writes the kept values into a copy, every other line as in the file, and the editor
// goes on with the copy: a read-only file no longer traps the edits.
TEST_F(EditorTest, SaveAsWritesACopyAndGoesOnWithIt) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("42"));
    Press("Button1");
    QFile::setPermissions(dir.filePath(QStringLiteral("Rules.txt")), QFileDevice::ReadOwner);
    Trigger("Savefile1");
    ASSERT_EQ(modal.errors, QStringList{QStringLiteral("File access denied.")});
    EXPECT_TRUE(modal.details[0].contains(QStringLiteral("Save as")));
#ifdef Q_OS_WIN
    // There the permissions are the Read-only attribute, named so, with the path as Windows
    // writes it.
    EXPECT_TRUE(modal.details[0].contains(
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("Rules.txt"))) +
        QStringLiteral(" has the Read-only attribute")))
        << modal.details[0].toStdString();
#else
    EXPECT_TRUE(modal.details[0].contains(dir.filePath(QStringLiteral("Rules.txt"))));
#endif

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mod")));
    modal.fileToSaveAs = dir.filePath(QStringLiteral("mod/Rules.txt"));
    Trigger("Saveas1");
    EXPECT_EQ(modal.errors.size(), 1);
    EXPECT_FALSE(form->isWindowModified());
    QFile copy(modal.fileToSaveAs);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), replaced(rules, "Cost = 2000", "Cost = 42"));
    copy.close();
    EXPECT_EQ(RulesOnDisk(), rules);
    EXPECT_TRUE(Caption().contains(QStringLiteral("mod"))) << Caption().toStdString();
    ASSERT_FALSE(app::RecentFiles::list().empty());
    EXPECT_EQ(app::RecentFiles::list().front(), app::toPath(modal.fileToSaveAs));

    Type("ACost", QStringLiteral("43"));
    Press("Button1");
    Trigger("Savefile1");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), replaced(rules, "Cost = 2000", "Cost = 43"));
}

#ifdef Q_OS_WIN
// The game holds its rules file open while it runs, letting others read it but not replace
// it: a save then says so, writes nothing and keeps the values unsaved for a later save.
TEST_F(EditorTest, ASaveWhileTheGameHoldsTheFileKeepsTheValuesUnsaved) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("42"));
    Press("Button1");
    const std::wstring path =
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("Rules.txt"))).toStdWString();
    const HANDLE game = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    Trigger("Savefile1");
    ::CloseHandle(game);
    ASSERT_EQ(modal.errors, QStringList{QStringLiteral("File access denied.")});
    // Not taken for a read-only file: the file is not.
    EXPECT_TRUE(modal.details[0].contains(QStringLiteral("another program holds it open")))
        << modal.details[0].toStdString();
    EXPECT_EQ(RulesOnDisk(), rules);
    EXPECT_TRUE(form->isWindowModified());

    Trigger("Savefile1");
    EXPECT_EQ(modal.errors.size(), 1);
    EXPECT_EQ(RulesOnDisk(), replaced(rules, "Cost = 2000", "Cost = 42"));
    EXPECT_FALSE(form->isWindowModified());
}
#endif

#ifndef Q_OS_WIN
// Not on Windows: the list lives where XDG_CONFIG_HOME says only on Linux, so there each test
// would see the files of the tests before it.
TEST_F(EditorTest, RecentFilesListTheFilesOpenedLastAndOpenThem) {
    WriteRules(ExampleRules());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mod")));
    const QString mod = dir.filePath(QStringLiteral("mod/rules.txt"));
    QFile::copy(dir.filePath(QStringLiteral("Rules.txt")), mod);
    Start();
    modal.fileToChoose = mod;
    Trigger("Open1");
    EXPECT_EQ(
        app::RecentFiles::list(),
        (std::vector{app::toPath(mod), app::toPath(dir.filePath(QStringLiteral("Rules.txt")))}));

    auto* recent = Find<QMenu>("Recentfiles1");
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 2);
    recent->actions()[1]->trigger();
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE"));
}
#endif

}  // namespace
