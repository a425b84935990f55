// Export changes and Import changes: the unsaved values out to a CSV file of changes and back,
// giving what krvn-rules apply gives with the same file; a preview of each change, the
// conflicts with values unsaved here and the values refused, applied as one undo step.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <sstream>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <string>

#include "EditorFixture.h"
#include "app/Document.h"
#include "app/ImportDialog.h"
#include "cli/Commands.h"
#include "rules/Rules.h"

namespace {

// Drives the export and import actions of the form with the file names put into modal beforehand,
// then reads the outcome from the document, the preview's lists and the files on disk. Where a
// whole file of changes is compared, the expected values come from running the command-line apply
// in this process on a copy of the rules. A test writes the rules and starts the form before it
// edits values. Import leaves the preview open, so what the document holds changes only when a
// test clicks one of its apply buttons.
constexpr int kConYard = 13;
// Like kConYard, a unit's index as setValues and Current take it: the unit of section
// [ATSmWindtrap], named Atreides,Windtrap in the CSV rows.
constexpr int kWindtrap = 14;

class ImportTest : public EditorTest {
  protected:
    // Makes the folders in name first, so that a second Rules.txt can stand beside the one the
    // editor has open. Writing again under the same name replaces the old content. The file is
    // closed as the function returns, so its bytes are complete for whoever reads path next.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Chooses file in File > Import changes... and gives the preview it opens.
    app::ImportDialog* Import(const QString& file) {
        modal.fileToChoose = file;
        Trigger("Importchanges1");
        auto* preview = form->findChild<app::ImportDialog*>(QStringLiteral("ImportDialog"));
        // These are EXPECTs because a function that returns a value cannot hold an ASSERT. The
        // visibility check lets null pass, so a preview that did not open is reported once.
        EXPECT_NE(preview, nullptr);
        EXPECT_TRUE(preview == nullptr || preview->isVisible());
        return preview;
    }
    static QTreeWidget* View(app::ImportDialog* preview, const char* name) {
        return preview->findChild<QTreeWidget*>(QString::fromLatin1(name));
    }
    // The button's slots run inside click(), so the values can be checked on the next line.
    static void Click(app::ImportDialog* preview, const char* button) {
        preview->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

TEST_F(ImportTest, ExportThenImportGivesWhatKrvnRulesApplyGives) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    form->document().setValues(kConYard, {"1234", "56"});
    // A lone 0xE9 byte is not valid UTF-8, so this cost also checks that a value's bytes survive
    // the way through the CSV file. The pair is cost, then build time; passing the current build
    // time leaves that value unchanged.
    form->document().setValues(kWindtrap, {"7\xe9", Current(kWindtrap).BuildTime});
    modal.fileToSaveAs = dir.filePath(QStringLiteral("changes.csv"));
    Trigger("Exportchanges1");
    ASSERT_TRUE(QFile::exists(modal.fileToSaveAs)) << StatusMessage().toStdString();

    // apply writes into the file it is given, so it gets a copy; the editor's own file must stay
    // as it was for the check further down.
    const QString applied = WriteFile(QStringLiteral("applied/Rules.txt"), rules);
    std::ostringstream out, err;
    // The callback hands over no bytes, so the command gets no input; err is kept to explain a
    // status other than 0.
    cli::Io io{out, err, false, [](char*, std::size_t) -> std::size_t { return 0; }};
    ASSERT_EQ(cli::run({"apply", applied.toStdString(), modal.fileToSaveAs.toStdString()}, io), 0)
        << err.str();
    const rules::RulesDocument byApply = rules::loadRulesFile(applied.toStdString());

    // Without this the edited values would still be in the document, and the comparison would hold
    // even if the import did nothing.
    Trigger("Revert1");
    Click(Import(modal.fileToSaveAs), "ImportApplyAll");
    // Goes through every unit, not only the two edited, so that a change landing on the wrong unit
    // shows.
    for (int unit = 0; unit < byApply.unitCount(); ++unit) {
        EXPECT_EQ(Current(std::size_t(unit)).Cost, byApply.current(unit).Cost) << unit;
        EXPECT_EQ(Current(std::size_t(unit)).BuildTime, byApply.current(unit).BuildTime) << unit;
    }
    EXPECT_EQ(RulesOnDisk(), rules);
    // A single undo must take back both units.
    Trigger("Undo1");
    EXPECT_EQ(Current(kConYard).Cost, Loaded(kConYard).Cost);
    EXPECT_EQ(Current(kWindtrap).Cost, Loaded(kWindtrap).Cost);
}

// With a baseline, the export asks which values: those not saved, or every value that differs
// from the baseline; the second, applied to the baseline, gives the values shown here.
TEST_F(ImportTest, WithABaselineTheExportOffersItsDifferences) {
    const QByteArray game = ExampleRules();
    const QString baseline = WriteFile(QStringLiteral("game/Rules.txt"), game);
    // The opened file already differs from the baseline in the windtrap's cost. With the
    // construction yard's unsaved 1234 that makes one unsaved value but two differences, the
    // counts the question shows.
    WriteRules(WithValue(game, "[ATSmWindtrap]", "Cost", "555"));
    StartWith({QStringLiteral("krvn-ie"), QStringLiteral("--baseline"), baseline});
    form->document().setValues(kConYard, {"1234", Current(kConYard).BuildTime});
    const QString changes = dir.filePath(QStringLiteral("changes.csv"));
    modal.fileToSaveAs = changes;

    // No answer is chosen: the question is still recorded in choices, but no file may be written.
    modal.chosen = -1;
    Trigger("Exportchanges1");
    ASSERT_EQ(modal.choices.size(), 1);
    EXPECT_TRUE(modal.choices[0].endsWith(
        QStringLiteral("|&Unsaved values (1)|&Differences from the baseline (2)")))
        << modal.choices[0].toStdString();
    EXPECT_FALSE(QFile::exists(changes));

    // Each export is applied to the file it is a difference from. Choice 0 holds only 1234 and
    // needs the saved file, which has 555 already; choice 1 holds both and starts from the game's
    // file. Either way the result must equal what the editor shows.
    const struct {
        int chosen;
        QByteArray appliedTo;
    } cases[] = {{0, RulesOnDisk()}, {1, game}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        modal.chosen = c.chosen;
        Trigger("Exportchanges1");
        const QString applied = WriteFile(QStringLiteral("applied/Rules.txt"), c.appliedTo);
        std::ostringstream out, err;
        cli::Io io{out, err, false, [](char*, std::size_t) -> std::size_t { return 0; }};
        ASSERT_EQ(cli::run({"apply", applied.toStdString(), changes.toStdString()}, io), 0)
            << err.str();
        const rules::RulesDocument byApply = rules::loadRulesFile(applied.toStdString());
        for (int unit = 0; unit < byApply.unitCount(); ++unit) {
            EXPECT_EQ(Current(std::size_t(unit)).Cost, byApply.current(unit).Cost) << unit;
            EXPECT_EQ(Current(std::size_t(unit)).BuildTime, byApply.current(unit).BuildTime)
                << unit;
        }
    }
    QFile gameFile(baseline);
    ASSERT_TRUE(gameFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(gameFile.readAll(), game);
}

TEST_F(ImportTest, ConflictsWithUnsavedValuesAreMarkedAndCanBeLeftOut) {
    // The construction yard has an unsaved 1 and the file says 2: applying all gives 2, leaving
    // conflicts out keeps 1. The windtrap has no conflict and becomes 3 both times.
    const struct {
        const char* button;
        const char* conYardCost;
    } cases[] = {{"ImportApplyAll", "2"}, {"ImportApplyButConflicts", "1"}};
    WriteRules(ExampleRules());
    Start();
    // The windtrap's row is there twice with the same value, which counts as one change, so the
    // preview lists two rows and not three.
    const QString csv = WriteFile(QStringLiteral("changes.csv"),
                                  "faction,name,cost\r\nAtreides,Construction yard,2\r\n"
                                  "Atreides,Windtrap,3\r\nAtreides,Windtrap,3\r\n");
    for (const auto& c : cases) {
        form->document().setValues(kConYard, {"1", Current(kConYard).BuildTime});
        app::ImportDialog* preview = Import(csv);
        QTreeWidget* view = View(preview, "ImportView");
        ASSERT_EQ(view->topLevelItemCount(), 2) << c.button;
        // Column 3 is the value here now, column 4 the one from the file, column 5 the note on a
        // conflict.
        EXPECT_EQ(view->topLevelItem(0)->text(3), QStringLiteral("1"));
        EXPECT_EQ(view->topLevelItem(0)->text(4), QStringLiteral("2"));
        EXPECT_EQ(view->topLevelItem(0)->text(5), QStringLiteral("conflict: unsaved here"));
        EXPECT_TRUE(view->topLevelItem(1)->text(5).isEmpty());

        Click(preview, c.button);
        EXPECT_EQ(Current(kConYard).Cost, c.conYardCost) << c.button;
        EXPECT_EQ(Current(kWindtrap).Cost, "3") << c.button;
        Trigger("Undo1");
        // Undo goes back to the unsaved 1 from before the import, not to the value loaded from the
        // file.
        EXPECT_EQ(Current(kConYard).Cost, "1") << c.button;
        EXPECT_EQ(Current(kWindtrap).Cost, Loaded(kWindtrap).Cost) << c.button;
        // Import looks the preview up by name, so the old one must be gone before the next pass.
        QCoreApplication::processEvents();  // the preview goes once closed
    }
}

// The line above the lists says in words what they hold, and says nothing of what is not there.
TEST_F(ImportTest, TheSummarySaysWhatThePreviewHolds) {
    WriteRules(ExampleRules());
    Start();
    // Two units with unsaved values let the rows below hit none, one or both of them.
    form->document().setValues(kConYard, {"1", Current(kConYard).BuildTime});
    form->document().setValues(kWindtrap, {"1", Current(kWindtrap).BuildTime});
    const struct {
        const char* rows;
        const char* summary;
    } cases[] = {
        {"Atreides,Barracks,5\r\nAtreides,Outpost,6\r\n", "2 changes; no refusals."},
        {"Atreides,Construction yard,2\r\nAtreides,Outpost,6\r\nAtreides,Nobody,1\r\n",
         "2 changes, 1 of them in conflict with unsaved values here; 1 refusal."},
        {"Atreides,Construction yard,2\r\n",
         "1 change, in conflict with an unsaved value here; no refusals."},
        {"Atreides,Construction yard,2\r\nAtreides,Windtrap,3\r\n",
         "2 changes, all in conflict with unsaved values here; no refusals."},
        {"Atreides,Nobody,1\r\nAtreides,Somebody,2\r\n", "No changes; 2 refusals."},
    };
    for (const auto& c : cases) {
        app::ImportDialog* preview = Import(
            WriteFile(QStringLiteral("changes.csv"), QByteArray("faction,name,cost\r\n") + c.rows));
        ASSERT_NE(preview, nullptr) << c.rows;
        EXPECT_EQ(
            preview->findChild<QLabel*>(QStringLiteral("ImportSummary"))->text().toStdString(),
            c.summary);
        // Closes without applying, so the unsaved values are still there for the next case.
        preview->reject();
        QCoreApplication::processEvents();  // the preview goes once closed
    }
}

TEST_F(ImportTest, RefusedValuesGiveTheirLineReasonAndTextEscaped) {
    // The windtrap's section has no cost line to write a value into.
    QByteArray rules = ExampleRules();
    const qsizetype section = rules.indexOf("[ATSmWindtrap]");
    // Searching from the section's header finds this unit's cost line and not an earlier unit's.
    // The length removed runs to the line end plus 2, so the line break goes too and no blank line
    // is left.
    const qsizetype cost = rules.indexOf("Cost = ", section);
    rules.remove(cost, rules.indexOf("\r\n", cost) + 2 - cost);
    WriteRules(rules);
    Start();
    const struct {
        const char* row;
        const char* line;
        const char* reason;  // a part of it
        const char* given;   // as shown
    } cases[] = {
        {"Atreides,Windtrap,5", "2", "has no cost line", "5"},
        {"Atreides,Nosuchunit,5", "3", "no unit \"Atreides/Nosuchunit\"", ""},
        {"Atreides,Barracks,\"1\x1b[31m\"", "4", "Atreides/Barracks cost", "1\\x1b[31m"},
        {"Atreides,Refinery,\"1\r\n2\"", "5", "line break", "1\\x0d\\x0a2"},
        {"Atreides,Outpost,5\xe2\x82\xac", "7", "Atreides/Outpost cost", "5\\u{20AC}"},
        {"Atreides,Factory,9\r\nAtreides,Factory,10", "9", "changes.csv:8", "10"},
    };
    QByteArray csv = "faction,name,cost\r\n";
    for (const auto& c : cases) {
        csv += QByteArray(c.row) + "\r\n";
    }
    app::ImportDialog* preview = Import(WriteFile(QStringLiteral("changes.csv"), csv));
    QTreeWidget* refusals = View(preview, "ImportRefusals");
    // One refusal for each case, in the order of the file, which lets row n be checked against
    // cases[n].
    ASSERT_EQ(refusals->topLevelItemCount(), int(std::size(cases)));
    for (int n = 0; n < int(std::size(cases)); ++n) {
        const QTreeWidgetItem* row = refusals->topLevelItem(n);
        EXPECT_EQ(row->text(0), QString::fromLatin1(cases[n].line)) << cases[n].row;
        EXPECT_TRUE(row->text(1).contains(QString::fromUtf8(cases[n].reason)))
            << row->text(1).toStdString();
        EXPECT_EQ(row->text(2), QString::fromUtf8(cases[n].given)) << cases[n].row;
    }
    // The factory's first value is a change like any other.
    QTreeWidget* view = View(preview, "ImportView");
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->text(4), QStringLiteral("9"));
}

TEST_F(ImportTest, ARulesFileGivesEveryValueThatDiffersAndIsOnlyRead) {
    const QByteArray rules = ExampleRules();
    WriteRules(rules);
    Start();
    // One value that can be taken and one with a control byte, which must end up among the
    // refusals.
    const QByteArray otherBytes = WithValue(WithValue(rules, "[ATConYard]", "Cost", "999"),
                                            "[ATSmWindtrap]", "BuildTime", "7\x01");
    const QString other = WriteFile(QStringLiteral("other/Rules.txt"), otherBytes);
    // With only read permission left, an ordinary user's attempt to open the file for writing
    // would fail; the comparison of bytes at the end covers the content.
    QFile::setPermissions(other, QFile::ReadOwner);
    app::ImportDialog* preview = Import(other);
    QTreeWidget* view = View(preview, "ImportView");
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->text(1), QStringLiteral("Atreides/Construction yard"));
    EXPECT_EQ(view->topLevelItem(0)->text(4), QStringLiteral("999"));
    QTreeWidget* refusals = View(preview, "ImportRefusals");
    ASSERT_EQ(refusals->topLevelItemCount(), 1);
    EXPECT_EQ(refusals->topLevelItem(0)->text(2), QStringLiteral("7\\x01"));

    Click(preview, "ImportApplyAll");
    EXPECT_EQ(Current(kConYard).Cost, "999");
    EXPECT_EQ(form->document().undoStack()->undoText(), QStringLiteral("Import 1 value"));
    // Applying changes only the document; the rules file waits for a save.
    EXPECT_EQ(RulesOnDisk(), rules);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), otherBytes);
}

// A file that cannot be read as changes is named in the error, and no preview opens; a FIFO
// is not read at all (reading it would take what another program writes into it).
TEST_F(ImportTest, AnUnreadableFileIsNamedInTheErrorAndOpensNoPreview) {
    WriteRules(ExampleRules());
    Start();
    std::vector<QString> files{dir.filePath(QStringLiteral("missing.csv"))};
#ifndef _WIN32
    // No program has the FIFO open for writing, so a plain blocking open for reading would wait
    // here without end.
    files.push_back(dir.filePath(QStringLiteral("fifo")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(files.back()).constData(), 0600), 0);
#endif
    for (const QString& file : files) {
        // Emptied for each file, so that the one error counted below belongs to this file.
        modal.errors.clear();
        modal.fileToChoose = file;
        Trigger("Importchanges1");
        ASSERT_EQ(modal.errors.size(), 1) << file.toStdString();
        EXPECT_TRUE(modal.errors[0].startsWith(QDir::toNativeSeparators(file)))
            << modal.errors[0].toStdString();
        EXPECT_EQ(form->findChild<app::ImportDialog*>(), nullptr);
    }
}

}  // namespace
