// The application's error box: the full-stop rule, and errors of handlers reaching the box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EditorFixture.h"
#include "app/ErrorBox.h"
#include "app/Modal.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace {

// Checks the error box at two levels: a table of texts goes straight through app::withFullStop,
// then a running editor is made to fail inside a handler and must still edit and save afterwards.
struct FullStopCase {
    QString text;
    QString shown;
};

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

}  // namespace

// A full stop is added after any last character above "." (0x2E), and never to an empty text.
TEST_P(FullStopTest, AddsAFullStopOnlyAfterCharactersAboveIt) {
    EXPECT_EQ(app::withFullStop(GetParam().text), GetParam().shown);
}

// The cases sit close around the limit: "-" (0x2D) and "." (0x2E) add nothing, while "/" (0x2F)
// already gets a full stop.
INSTANTIATE_TEST_SUITE_P(
    Texts, FullStopTest,
    ::testing::Values(FullStopCase{"File not found", "File not found."}, FullStopCase{"", ""},
                      FullStopCase{"Done.", "Done."}, FullStopCase{"Stop!", "Stop!"},
                      FullStopCase{"(code 5)", "(code 5)"}, FullStopCase{"a-", "a-"},
                      FullStopCase{"path/", "path/."},
                      FullStopCase{"I/O error 13", "I/O error 13."},
                      FullStopCase{QStringLiteral("caf\u00E9"), QStringLiteral("caf\u00E9.")}));

TEST_F(EditorTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
    WriteRules(ExampleRules());
    Start();
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Rules.txt"))));
    Trigger("Savefile1");
    ASSERT_EQ(modal.errors, QStringList{QStringLiteral("File not found.")});
    EXPECT_EQ(modal.captions, QStringList{QStringLiteral("Korvane - Ini Editor")});

    app::guarded([] { throw 42; });
    EXPECT_EQ(modal.errors.size(), 2);

    WriteRules(ExampleRules());
    ClickItem(2, QStringLiteral("Infantry"), QStringLiteral("Scout"));
    Type("HCost", QStringLiteral("8"));
    Press("Button4");
    Trigger("Savefile1");
    EXPECT_EQ(modal.errors.size(), 2);
    EXPECT_EQ(ValueIn(RulesOnDisk(), "[HKScout]", "Cost"), QByteArray("8"));
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// The desktop's opener says by its exit status whether a program took the address: a failure
// is reported, so that the caller shows the address to copy instead of nothing at all.
TEST(DesktopLinks, TheOpenersAnswerIsLookedAt) {
    const struct {
        const char* script;
        bool opened;
    } cases[] = {
        {"exit 0", true},
        {"exit 3", false},            // no program for the address
        {"exit 4", false},            // the program failed
        {"exec /bin/sleep 5", true},  // a program that stays in front
    };
    const QByteArray path = qgetenv("PATH");
    for (const auto& c : cases) {
        QTemporaryDir bin;
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()));
        app::Modal desktop;
        EXPECT_EQ(desktop.openUrl(QUrl(QStringLiteral("https://korvane.example/"))), c.opened)
            << c.script;
        qputenv("PATH", path);
    }
    // No opener at all.
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    EXPECT_FALSE(app::Modal().openUrl(QUrl(QStringLiteral("mailto:a@korvane.example"))));
    qputenv("PATH", path);
}
#endif

// Qt's own file dialog, where the desktop has none, shows a file's size, type and date whole
// once the folder is read, not cut short at fixed column widths.
TEST_F(EditorTest, TheFileDialogShowsItsColumnsWhole) {
    WriteRules(ExampleRules());
    Start();
    QStringList cut;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QModelIndex folder = view->rootIndex();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(folder) > 0; }));
        QTest::qWait(100);  // the columns follow the folder's reading
        seen = true;
        // What the item view leaves round a text in its cell.
        const int margin =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int column = 1; column < view->model()->columnCount(folder); ++column) {
            const QString text = view->model()->index(0, column, folder).data().toString();
            if (view->fontMetrics().horizontalAdvance(text) + margin > view->columnWidth(column)) {
                cut.append(text + QStringLiteral(" in %1").arg(view->columnWidth(column)));
            }
        }
        dialog->reject();
    });
    app::Modal real;
    EXPECT_TRUE(real.openFileName(form.get(), QStringLiteral("Open rules file"), dir.path(),
                                  QStringLiteral("All files (*)"))
                    .isEmpty());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}
