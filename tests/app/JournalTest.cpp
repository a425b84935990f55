// The journal of unsaved values keeps what it was given, and for the file it was given for: a
// full disk leaves the last good journal, two windows on one file both come back, and a
// folder whose name differs from another only in bytes that are not UTF-8 has its own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTest>

#include "EditorFixture.h"
#include "app/Journal.h"
#include "app/Project2.h"
#include "rules/Rules.h"

#include <filesystem>
#include <fstream>

#ifdef Q_OS_LINUX
#include "../reliability/Mounts.h"
#endif

namespace {

constexpr int kConYard = 13;   // Atreides/Construction yard
constexpr int kWindtrap = 14;  // Atreides/Windtrap
constexpr int kHConYard = 39;  // Harkonnen/Construction yard

class JournalTest : public EditorTest {
  protected:
    void StartOn(const std::filesystem::path& rulesPath) {
        form = app::createForms(rulesPath);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    void SetCost(int page, const char* field, const char* button, const QString& value) {
        ClickItem(page, QStringLiteral("Structures"), QStringLiteral("Construction yard"));
        Type(field, value);
        Press(button);
    }
    // The journals of this test's rules file; on Windows the folder is every test's.
    QStringList Journals() const {
        const app::Journal journal(dir.filePath(QStringLiteral("Rules.txt")).toStdString());
        const QString stem = QFileInfo(journal.path()).completeBaseName();
        return QDir(app::Journal::folder())
            .entryList({stem + QStringLiteral(".json"), stem + QStringLiteral("-*.json")},
                       QDir::Files);
    }
};

// The second window on a file writes a journal of its own while the first lives; a later start
// brings back the values of both and keeps one journal for them.
TEST_F(JournalTest, TwoWindowsOnOneFileBothComeBack) {
    WriteRules(ExampleRules());
    Start();
    ASSERT_EQ(rules::caption(kHConYard), "Construction yard");
    SetCost(1, "ACost", "Button1", QStringLiteral("777"));
    std::unique_ptr<app::TForm1> first = std::move(form);

    Start();
    EXPECT_EQ(Current(kConYard).Cost, Loaded(kConYard).Cost);  // the first window's, not ours
    SetCost(2, "HCost", "Button4", QStringLiteral("888"));
    EXPECT_EQ(Journals().size(), 2) << Journals().join(u' ').toStdString();
    form.reset();
    first.reset();

    Start();
    EXPECT_EQ(Current(kConYard).Cost, "777");
    EXPECT_EQ(Current(kHConYard).Cost, "888");
    EXPECT_EQ(StatusMessage(),
              QStringLiteral("2 unsaved values from the last session brought back "
                             "(Atreides/Construction yard, Harkonnen/Construction yard); Edit > "
                             "Undo drops them"));
    EXPECT_EQ(Journals().size(), 1) << Journals().join(u' ').toStdString();
}

// A journal names the values it keeps, each on its own: bringing one back leaves the unit's
// other value as the file has it now.
TEST_F(JournalTest, OnlyTheValuesKeptComeBack) {
    WriteRules(ExampleRules());
    Start();
    SetCost(1, "ACost", "Button1", QStringLiteral("777"));
    form.reset();
    const QByteArray changed =
        WithValue(ExampleRules(), "[ATConYard]", "BuildTime", QByteArray("999"));
    WriteRules(changed);

    Start();
    EXPECT_EQ(Current(kConYard).Cost, "777");
    EXPECT_EQ(Current(kConYard).BuildTime, "999");
    Trigger("Savefile1");
    EXPECT_EQ(RulesOnDisk(), WithValue(changed, "[ATConYard]", "Cost", "777"));
}

#ifndef Q_OS_WIN
// Two folders whose names a text decoding of the path cannot tell apart ("Strat\xe9gie" and
// "Strat\xe8gie", named on a Latin-1 system) are two rules files with a journal each.
TEST_F(JournalTest, AJournalComesBackOnlyForItsOwnFile) {
    const std::filesystem::path base = dir.path().toStdString();
    const std::filesystem::path first = base / "Strat\xe9gie";
    const std::filesystem::path second = base / "Strat\xe8gie";
    const QByteArray rules = ExampleRules();
    for (const auto& folder : {first, second}) {
        std::filesystem::create_directory(folder);
        std::ofstream(folder / "Rules.txt", std::ios::binary).write(rules.data(), rules.size());
    }
    StartOn(first);
    SetCost(1, "ACost", "Button1", QStringLiteral("777"));
    form.reset();

    StartOn(second);
    EXPECT_EQ(Current(kConYard).Cost, Loaded(kConYard).Cost);
    EXPECT_FALSE(form->isWindowModified());
    form.reset();

    StartOn(first);
    EXPECT_EQ(Current(kConYard).Cost, "777");
    form.reset();
    // The temporary folder cannot remove names that are not UTF-8 on its own.
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
}
#endif

#ifdef Q_OS_LINUX
// A journal that does not fit leaves the one before it, and the status bar says that the
// unsaved values are not protected until a write succeeds again.
TEST_F(JournalTest, AFullDiskLeavesTheLastGoodJournal) {
    if (const std::string why = reliability::enterPrivateMounts(); !why.empty()) {
        GTEST_SKIP() << "needs a private mount namespace (CAP_SYS_ADMIN): " << why;
    }
    ASSERT_TRUE(QDir().mkpath(app::Journal::folder()));
    const reliability::ScopedMount tmpfs =
        reliability::ScopedMount::tmpfs(app::Journal::folder().toStdString(), 64 * 1024);
    ASSERT_EQ(tmpfs.error(), "");
    WriteRules(ExampleRules());
    Start();
    ClickItem(1, QStringLiteral("Structures"), QStringLiteral("Windtrap"));
    Type("ACost", QStringLiteral("42"));
    Press("Button1");
    ASSERT_EQ(Journals().size(), 1);

    const QString filler = app::Journal::folder() + QStringLiteral("/filler");
    {
        QFile fill(filler);
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size()) {
        }
    }
    Type("ABuildTime", QStringLiteral("43"));
    Press("Button1");
    EXPECT_EQ(StatusMessage(), QStringLiteral("cannot keep unsaved values: disk full"));
    form.reset();

    QFile::remove(filler);
    Start();
    EXPECT_EQ(Current(kWindtrap).Cost, "42");
    EXPECT_EQ(Current(kWindtrap).BuildTime, Loaded(kWindtrap).BuildTime);
    form.reset();  // before the small file system goes
}
#endif

}  // namespace
