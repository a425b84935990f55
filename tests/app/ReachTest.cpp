// Reaching any rules file: a path on the command line, File > Open..., the caption that names
// the file edited, and the box that says where the editor looked for a missing file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>

#include "EditorFixture.h"
#include "app/CommandLine.h"
#include "app/Modal.h"
#include "app/Project2.h"
#include "krvn/Version.h"
#include "rules/Rules.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

namespace {

QString program() {
    return QStringLiteral("krvn-ie");
}

// The example rules file with other values for the Harkonnen scout, so that a test can tell
// which file was loaded and which one a save wrote.
QByteArray OtherRules() {
    QFile file(QStringLiteral(KRVN_EXAMPLES "/Rules.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return WithValue(WithValue(file.readAll(), "[HKScout]", "Cost", "777"), "[HKScout]",
                     "BuildTime", "333");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

#ifndef Q_OS_WIN
// For names that are the system's bytes, which the tests that use it have only off Windows.
void WriteFile(const std::filesystem::path& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary) << bytes.toStdString();
}
#endif

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

}  // namespace

// The command line as main reads it: a file, a folder (whose rules file is found whatever
// the case of its name) or a relative path each become the file edited, and the caption names
// it; saves go there and nowhere else.
TEST_F(EditorTest, APathOnTheCommandLineIsTheFileEdited) {
    struct Case {
        QString argument;  // relative to the working folder
        QString file;      // the rules file it stands for, relative to the working folder
    };
    const Case cases[] = {
        {QStringLiteral("game/Rules.txt"), QStringLiteral("game/Rules.txt")},
        {QStringLiteral("other game"), QStringLiteral("other game/RULES.TXT")},
        {dir.filePath(QStringLiteral("third/rules.txt")), QStringLiteral("third/rules.txt")},
#ifdef Q_OS_WIN
        // As Windows users type them: a drive letter and backslashes, to a file or a folder.
        {QDir::toNativeSeparators(dir.filePath(QStringLiteral("fourth/Rules.txt"))),
         QStringLiteral("fourth/Rules.txt")},
        {QDir::toNativeSeparators(dir.filePath(QStringLiteral("fifth"))) + u'\\',
         QStringLiteral("fifth/rules.TXT")},
#endif
    };
    const QByteArray start = ExampleRules();
    WriteRules(start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        const QString file = dir.filePath(c.file);
        WriteFile(file, OtherRules());
        StartWith({program(), c.argument});
        EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
        const QFileInfo info(file);
        EXPECT_EQ(Caption(),
                  QStringLiteral("KRVN-IE - %1 (%2)")
                      .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())));
        ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
        EXPECT_EQ(Edit("HCost")->text(), QStringLiteral("777"));
        Type("HCost", QStringLiteral("778"));
        Press("Button4");
        Trigger("Savefile1");
        EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
        EXPECT_EQ(ValueIn(ReadFile(file), "[HKScout]", "Cost"), QByteArray("778"));
        EXPECT_EQ(RulesOnDisk(), start);
        form.reset();
    }
}

// Naming the start folder, or its rules file, is editing the file a plain start edits: the
// caption stays the plain one.
TEST_F(EditorTest, TheStartFoldersOwnFileKeepsThePlainCaption) {
    WriteRules(ExampleRules());
    for (const QString& argument : {QStringLiteral("."), QStringLiteral("Rules.txt")}) {
        StartWith({program(), argument});
        EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE")) << argument.toStdString();
        form.reset();
    }
    StartWith({program()});
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE"));
    EXPECT_TRUE(modal.errors.isEmpty());
}

// The box for a missing file keeps its text, and says below it where the editor looked and
// what to do: without a path, a missing file and a folder without a rules file.
TEST_F(EditorTest, AMissingFileSaysWhereTheEditorLooked) {
    struct Case {
        QStringList arguments;
        QString looked;  // the path the detail must name
    };
    const QString missing = dir.filePath(QStringLiteral("no such game/Rules.txt"));
    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const Case cases[] = {
        {{program()}, dir.path()},
        {{program(), missing}, missing},
        {{program(), QStringLiteral("empty")}, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        modal.errors.clear();
        modal.details.clear();
        StartWith(c.arguments);
        ASSERT_EQ(modal.errors, QStringList{QStringLiteral("File not found.")});
        EXPECT_TRUE(modal.details[0].contains(QDir::toNativeSeparators(c.looked)))
            << modal.details[0].toStdString();
        EXPECT_TRUE(
            modal.details[0].endsWith(QStringLiteral("File > Open... chooses another file.")))
            << modal.details[0].toStdString();
        // Saving names the same place.
        Trigger("Savefile1");
        ASSERT_EQ(modal.details.size(), 2);
        EXPECT_EQ(modal.details[1], modal.details[0]);
        form.reset();
    }
}

// The real box, built as the error box builds it: its text and detail, and room for the
// whole caption, which the frame draws in a font of its own beside its buttons.
TEST_F(EditorTest, TheRealMissingFileBoxFitsItsCaption) {
    const QString caption = QString::fromLatin1(app::kTitle);
    const QString detail = QStringLiteral("The editor looked for the file\n/tmp/x/Rules.txt");
    auto box = app::messageBox(QMessageBox::Critical, caption, QStringLiteral("File not found."),
                               detail, nullptr);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_EQ(box->windowTitle(), caption);
    EXPECT_EQ(box->text(), QStringLiteral("File not found."));
    EXPECT_EQ(box->informativeText(), detail);
    // Even a bold caption (as many frames draw it) with a close, a maximise and a minimise
    // button of 24 pixels and the window's icon.
    QFont bold = box->font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(caption) + 4 * 24;
    EXPECT_GE(box->width(), needed);
}

// File > Open... (here by its shortcut) loads the chosen file in place of the values being
// edited, as a start would; every page starts over, and later saves go to the chosen file.
TEST_F(EditorTest, OpenReplacesTheValuesAndLaterSavesGoToTheChosenFile) {
    const QByteArray start = ExampleRules();
    WriteRules(start);
    const QString chosen = dir.filePath(QStringLiteral("mod/rules.txt"));
    WriteFile(chosen, OtherRules());
    Start();
    ClickItem(4, QStringLiteral("Fremen"), QStringLiteral("Fedaykin"));
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("1"));
    Press("Button4");
    ASSERT_EQ(Current(25).Cost, "1");

    Activate();
    modal.fileToChoose = chosen;
    QTest::keyClick(Edit("HCost"), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(modal.dialogFolders, QStringList{QDir::toNativeSeparators(dir.path())});
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE - rules.txt (%1)")
                             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("mod")))));
    for (int page = 1; page <= 4; ++page) {
        EXPECT_EQ(GroupTitle(page), QStringLiteral("Name")) << page;
        EXPECT_EQ(form->page(page).SelectedUnit(), -1) << page;
    }
    for (const char* edit : {"HCost", "HBuildTime", "SCost", "SBuildTime"}) {
        EXPECT_TRUE(Edit(edit)->text().isEmpty()) << edit;
    }
    EXPECT_EQ(Current(25).Cost, "777");
    EXPECT_EQ(Loaded(25).BuildTime, "333");

    // Default now means the chosen file's values; the save writes that file only.
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("5"));
    Press("Button4");
    Press("Button6");
    EXPECT_EQ(Edit("HCost")->text(), QStringLiteral("777"));
    Type("HBuildTime", QStringLiteral("9"));
    Press("Button4");
    Trigger("Savefile1");
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(ReadFile(chosen), WithValue(OtherRules(), "[HKScout]", "BuildTime", "9"));
    EXPECT_EQ(RulesOnDisk(), start);

    // The next dialog starts in the chosen file's folder; cancelling it changes nothing.
    modal.fileToChoose.clear();
    Trigger("Open1");
    EXPECT_EQ(modal.dialogFolders.last(),
              QDir::toNativeSeparators(dir.filePath(QStringLiteral("mod"))));
    EXPECT_EQ(form->page(2).SelectedUnit(), 25);
    EXPECT_EQ(Edit("HBuildTime")->text(), QStringLiteral("9"));
}

#ifndef Q_OS_WIN
// Windows has no FIFOs and no /proc; its odd files are tested in the rules library.
// A chosen file that cannot be loaded is shown in the error box, and the file being edited
// stays as it was: its values, unsaved ones too, every page's selection and where saves go.
// Reading /proc/self/mem opens a plain file and then fails part way, after the load has begun
// to fill the tables.
TEST_F(EditorTest, AFileThatFailsToOpenLeavesTheCurrentOneInPlace) {
    const QByteArray start = ExampleRules();
    WriteRules(start);
    const QString fifo = dir.filePath(QStringLiteral("Rules.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString file;
        QString error;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("gone/Rules.txt")), QStringLiteral("File not found.")},
        {fifo, QStringLiteral("Not a plain file.")},
        {QStringLiteral("/proc/self/mem"), QStringLiteral("I/O error 1005.")},
    };
    Start();
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("12"));
    Press("Button4");
    const auto current = CurrentUnits();
    const auto loaded = LoadedUnits();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        modal.errors.clear();
        modal.fileToChoose = c.file;
        Trigger("Open1");
        EXPECT_EQ(modal.errors, QStringList{c.error});
        // Still the start folder's file, with the value set above not saved yet.
        EXPECT_EQ(Caption(), QStringLiteral("KRVN-IE*"));
        EXPECT_EQ(form->page(2).SelectedUnit(), 25);
        EXPECT_EQ(GroupTitle(2), QStringLiteral("Scout"));
        EXPECT_EQ(Edit("HCost")->text(), QStringLiteral("12"));
        for (size_t i = 0; i < current.size(); ++i) {
            EXPECT_EQ(Current(i).Name, current[i].Name) << i;
            EXPECT_EQ(Current(i).Cost, current[i].Cost) << i;
            EXPECT_EQ(Loaded(i).BuildTime, loaded[i].BuildTime) << i;
        }
    }

    modal.errors.clear();
    Trigger("Savefile1");
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(RulesOnDisk(), WithValue(start, "[HKScout]", "Cost", "12"));
}
#endif

#ifndef Q_OS_WIN
// Not on Windows: a Windows folder cannot hold two names that differ only in case.
// A save goes to the file that was loaded, found once at the start: a Rules.txt that appears
// later beside the loaded RULES.TXT is another file. When the loaded file is gone, the box says
// so and nothing else is written.
TEST_F(EditorTest, SavesGoToTheFileLoadedWhateverAppearsBesideIt) {
    const QString loaded = dir.filePath(QStringLiteral("RULES.TXT"));
    WriteFile(loaded, ExampleRules());
    Start();
    const QByteArray other = OtherRules();
    WriteRules(other);
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("778"));
    Press("Button4");
    Trigger("Savefile1");
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(ReadFile(loaded), WithValue(ExampleRules(), "[HKScout]", "Cost", "778"));
    EXPECT_EQ(RulesOnDisk(), other);

    ASSERT_TRUE(QFile::remove(loaded));
    Type("HCost", QStringLiteral("779"));
    Press("Button4");
    Trigger("Savefile1");
    ASSERT_EQ(modal.errors, QStringList{QStringLiteral("File not found.")});
    EXPECT_TRUE(modal.details[0].contains(QStringLiteral("is no longer there")))
        << modal.details[0].toStdString();
    EXPECT_TRUE(modal.details[0].contains(QDir::toNativeSeparators(loaded)))
        << modal.details[0].toStdString();
    EXPECT_EQ(RulesOnDisk(), other);
    EXPECT_FALSE(QFile::exists(loaded));
}
#endif

#ifndef Q_OS_WIN
// A folder holding more than one spelling of the name says which it holds and which is edited,
// beside what else the start has to say: a later notice of the start must not hide it.
TEST_F(EditorTest, AFolderWithSeveralSpellingsNamesTheFileTaken) {
    WriteFile(dir.filePath(QStringLiteral("RULES.TXT")), OtherRules());
    WriteFile(dir.filePath(QStringLiteral("rules.txt")), OtherRules());
    WriteRules(ExampleRules());
    Start();
    const QString holds = QDir::toNativeSeparators(QDir::currentPath()) +
                          QStringLiteral(
                              " holds RULES.TXT, Rules.txt and rules.txt; taking "
                              "Rules.txt");
    EXPECT_EQ(StatusMessage(), holds);
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("778"));
    Press("Button4");
    form.reset();

    Start();
    EXPECT_EQ(StatusMessage(),
              holds + QStringLiteral("; 1 unsaved value from the last session brought back "
                                     "(Harkonnen/Scout); Edit > Undo drops them"));
}
#endif

#ifndef Q_OS_WIN
// Windows names are UTF-16 text: no name there reads other than it is.
// A folder whose name is not UTF-8 ("Strat\xe9gie", written on a Latin-1 system) reads with
// U+FFFD as text; the command line and the file dialog must still reach it, byte for byte.
TEST_F(EditorTest, AFolderNameThatIsNotUtf8IsReached) {
    const std::string folder = "Strat\xe9gie";
    const std::filesystem::path native = std::filesystem::path(dir.path().toStdString()) / folder;
    ASSERT_TRUE(std::filesystem::create_directory(native));
    const QString file =
        QFile::decodeName(QByteArray::fromStdString((native / "Rules.txt").native()));
    ASSERT_TRUE(file.contains(QChar::ReplacementCharacter)) << "this system took the name as text";
    std::ofstream((native / "Rules.txt").native(), std::ios::binary) << OtherRules().toStdString();
    WriteRules(ExampleRules());

    // The command line, as the program hands it over: as text and as the system's bytes.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const app::CommandLine line = app::parseCommandLine(
        {program(), QString::fromLocal8Bit(folder.c_str())}, {"krvn-ie", folder});
    ASSERT_TRUE(line.start);
    ASSERT_TRUE(line.rulesPath.has_value());
    EXPECT_EQ(*line.rulesPath, native);
    form = app::createForms(line.rulesPath);
    form->show();
    QCoreApplication::processEvents();  // what the start has to say comes after the window
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(Current(25).Cost, "777");
    form.reset();

    // The file dialog, which only has the name as text.
    Start();
    modal.fileToChoose = file;
    Trigger("Open1");
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(Current(25).Cost, "777");
}
#endif

#ifndef Q_OS_WIN
// The captions of File > Recent files, as the menu shows them when it opens.
QStringList RecentCaptions(QMenu* recent) {
    emit recent->aboutToShow();
    QStringList captions;
    for (const QAction* action : recent->actions()) {
        captions.append(action->text());
    }
    return captions;
}

// File > Recent files keeps each file as the system's bytes: "L\xe8" and "L\xe9", which both
// read as "L\uFFFD" as text, are two entries, each shown with its odd byte written out, and each
// opens its own file.
TEST_F(EditorTest, RecentFilesKeepNamesThatAreNotUtf8) {
    struct Folder {
        std::string name;
        QString shown;  // in the menu
        QByteArray rules;
    };
    const Folder folders[] = {
        {"L\xe8", dir.path() + QStringLiteral("/L\\xe8/Rules.txt"), OtherRules()},
        {"L\xe9", dir.path() + QStringLiteral("/L\\xe9/Rules.txt"), ExampleRules()},
    };
    const std::filesystem::path root(QFile::encodeName(dir.path()).toStdString());
    for (const Folder& folder : folders) {
        ASSERT_TRUE(std::filesystem::create_directory(root / folder.name));
        WriteFile(root / folder.name / "Rules.txt", folder.rules);
    }
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const Folder& folder : folders) {
        form = app::createForms(root / folder.name);
        form->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    }
    form->show();
    auto* recent = Find<QMenu>("Recentfiles1");
    EXPECT_EQ(RecentCaptions(recent).join(u'|').toStdString(),
              QStringList({folders[1].shown, folders[0].shown}).join(u'|').toStdString());

    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.shown.toStdString());
        const int entry = int(RecentCaptions(recent).indexOf(folder.shown));
        ASSERT_GE(entry, 0);
        recent->actions()[entry]->trigger();
        EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
        EXPECT_EQ(form->document().values().file(), root / folder.name / "Rules.txt");
        EXPECT_EQ(QByteArray::fromStdString(Current(25).Cost),
                  ValueIn(folder.rules, "[HKScout]", "Cost"));
    }
}

// A settings file of an earlier version, which kept the recent files as text, is still read,
// a name that is not UTF-8 among them where no other name in its folder reads as it does; and
// such a version finds in the list written now the same text as before.
TEST_F(EditorTest, RecentFilesOfAnEarlierVersionAreRead) {
    WriteRules(ExampleRules());
    const std::filesystem::path odd =
        std::filesystem::path(QFile::encodeName(dir.path()).toStdString()) / "Strat\xe9gie";
    ASSERT_TRUE(std::filesystem::create_directory(odd));
    WriteFile(odd / "Rules.txt", OtherRules());
    const QString oddText =
        QFile::decodeName(QByteArray::fromStdString((odd / "Rules.txt").native()));
    const QString plain = dir.filePath(QStringLiteral("Rules.txt"));
    const QString settings = home.filePath(QStringLiteral("config/krvn-ie/krvn-ie.ini"));
    QSettings(settings, QSettings::IniFormat)
        .setValue(QStringLiteral("recentFiles"), QStringList{oddText, plain});

    Start();
    auto* recent = Find<QMenu>("Recentfiles1");
    const QString oddShown = dir.path() + QStringLiteral("/Strat\\xe9gie/Rules.txt");
    ASSERT_EQ(RecentCaptions(recent).join(u'|').toStdString(),
              QStringList({plain, oddShown}).join(u'|').toStdString());
    recent->actions()[1]->trigger();
    EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join(u'|').toStdString();
    EXPECT_EQ(Current(25).Cost, "777");
    EXPECT_EQ(QSettings(settings, QSettings::IniFormat)
                  .value(QStringLiteral("recentFiles"))
                  .toStringList()
                  .join(u'|')
                  .toStdString(),
              QStringList({oddText, plain}).join(u'|').toStdString());
}
#endif

// --help and --version in Qt's usual form, and what the command line refuses.
TEST(CommandLine, HelpVersionAndRefusedArguments) {
    QCoreApplication::setApplicationVersion(QString::fromLatin1(krvn::kVersion));
    const app::CommandLine help = app::parseCommandLine({program(), QStringLiteral("--help")});
    EXPECT_FALSE(help.start);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith(QStringLiteral("Usage: krvn-ie [options] [PATH]\n")))
        << help.output.toStdString();
    EXPECT_TRUE(help.output.contains(QStringLiteral("--version")));

    const app::CommandLine version = app::parseCommandLine({program(), QStringLiteral("-v")});
    EXPECT_FALSE(version.start);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, QCoreApplication::applicationName() + QStringLiteral(" 0.3.0.0\n"));

    struct Refused {
        QStringList arguments;
        QString error;
    };
    const Refused refused[] = {
        {{program(), QStringLiteral("--open")},
         QStringLiteral("krvn-ie: Unknown option 'open'.\n")},
        {{program(), QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("krvn-ie: Only one path may be given.\n")},
    };
    for (const Refused& r : refused) {
        const app::CommandLine line = app::parseCommandLine(r.arguments);
        EXPECT_FALSE(line.start);
        EXPECT_EQ(line.exitCode, 1);
        EXPECT_EQ(line.error, r.error);
        EXPECT_TRUE(line.output.isEmpty());
    }

    // Qt's own options are the application object's, however they are written.
    const app::CommandLine toolkit = app::parseCommandLine(
        {program(), QStringLiteral("-platform"), QStringLiteral("offscreen"),
         QStringLiteral("--style=fusion"), QStringLiteral("-reverse"), QStringLiteral("-title"),
         QStringLiteral("KRVN"), QStringLiteral("mod/Rules.txt")});
    EXPECT_TRUE(toolkit.start) << toolkit.error.toStdString();
    ASSERT_TRUE(toolkit.rulesPath.has_value());
    EXPECT_EQ(toolkit.rulesPath->filename(), "Rules.txt");
}

// The program answers its command line before it needs a screen: from a terminal without one
// (over ssh, in a package check) --help and --version still print and end well, and a wrong
// option ends with status 1, under the program's own name.
TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    struct Case {
        const char* option;
        int exitCode;
        QString output;  // its start
        QString error;
    };
    const Case cases[] = {
        {"--help", 0, QStringLiteral("Usage: krvn-ie [options] [PATH]\n"), {}},
        {"--version",
         0,
         QString::fromLatin1(app::kTitle) + u' ' + QString::fromLatin1(krvn::kVersion),
         {}},
        {"--bogus", 1, {}, QStringLiteral("krvn-ie: Unknown option 'bogus'.\n")},
    };
    for (const Case& c : cases) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KRVN_IE), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(program.waitForFinished(30000)) << c.option;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(program.exitCode(), c.exitCode) << c.option;
        // Windows ends the lines of a program's text output with CR LF.
        const QString output =
            QString::fromLocal8Bit(program.readAllStandardOutput()).remove(u'\r');
        EXPECT_TRUE(output.startsWith(c.output)) << c.option << ": " << output.toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).remove(u'\r'), c.error)
            << c.option;
    }
}
