/*
 * Runs the real editor window inside a test and reads back what it shows and writes. SetUp points
 * the settings folders at temporary ones and installs the recording modal; a test then writes
 * Rules.txt and calls Start or StartWith, which create the form the other helpers search by object
 * name. Input goes in as mouse and key events or triggered actions, and results come from the
 * widgets, the form's document or the file's bytes. TearDown undoes the process-wide settings,
 * which would otherwise leak into the next test. The free functions at the end find and replace
 * one value in raw rules bytes.
 */
#include "EditorFixture.h"

#include <QApplication>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "app/CommandLine.h"
#include "app/ErrorBox.h"
#include "app/PathText.h"
#include "app/Project2.h"
#include "app/StatusLine.h"
#include "controls/FlatImage.h"
#include "controls/Outlook.h"

#include <filesystem>
#include <system_error>

using controls::TFlatImage;
using controls::TOutlook;

// Each call appends once to errors, details and overTheWindow, so one index means the same box in
// all three. captions is shared with warningBox, so its indexes drift from errors once a warning
// has come.
void RecordingModal::errorBox(const QString& caption, const QString& text, const QString& detail) {
    captions.append(caption);
    errors.append(text);
    details.append(detail);
    const QWidgetList tops = QApplication::topLevelWidgets();
    overTheWindow.append(std::any_of(tops.begin(), tops.end(), [](const QWidget* top) {
        return top->isVisible() && qobject_cast<const app::TForm1*>(top);
    }));
}

void RecordingModal::warningBox(const QString& caption, const QString& text) {
    captions.append(caption);
    warnings.append(text);
}

bool RecordingModal::openUrl(const QUrl& url) {
    opened.append(url);
    return desktopOpensLinks;
}

QString RecordingModal::openFileName(QWidget*, const QString&, const QString& folder,
                                     const QString&) {
    dialogFolders.append(folder);
    return fileToChoose;
}

void EditorTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(home.isValid());
    // The journal of unsaved values and the recent files go to this test's own folders.
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // Start and StartWith change the working folder of the whole process, so the old one is kept
    // for TearDown.
    previousDir = QDir::currentPath();
    app::setApplicationTitle(QString::fromLatin1(app::kTitle));
    app::Modal::install(&modal);
}

void EditorTest::TearDown() {
    // The window goes first, while the folders, variables and modal it was started with are still
    // in place.
    form.reset();
    qunsetenv("XDG_STATE_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    app::Modal::install(nullptr);
    // Leave the temporary folder before removing it: Windows refuses to delete a process's current
    // folder.
    QDir::setCurrent(previousDir);
    // The temporary folder removes what it lists by name as text, and so misses a name that is
    // not UTF-8 ("Strat\xe9gie"), with the folders that hold it; the system's bytes reach it.
    std::error_code ec;
    std::filesystem::remove_all(app::toPath(dir.path()), ec);
}

// A gtest ASSERT can only be used in a function returning void, so a failed open is noted with
// EXPECT and the result is then empty.
QByteArray EditorTest::ExampleRules() {
    QFile file(QStringLiteral(KRVN_EXAMPLES "/Rules.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// WriteOnly truncates, so a second call replaces the file. Without the Text flag the CR LF endings
// reach the disk unchanged on every platform.
void EditorTest::WriteRules(const QByteArray& bytes) {
    QFile file(dir.filePath(QStringLiteral("Rules.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray EditorTest::RulesOnDisk() const {
    QFile file(dir.filePath(QStringLiteral("Rules.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void EditorTest::Start() {
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    form = app::createForms();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();  // what the start has to say comes after the window
}

void EditorTest::StartWith(const QStringList& arguments) {
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const app::CommandLine line = app::parseCommandLine(arguments);
    ASSERT_TRUE(line.start) << line.error.toStdString();
    form = app::createForms(line.rulesPath);
    // The baseline is set before the window is shown, and only when the command line named one.
    if (line.baselinePath) {
        form->compareAtStart(*line.baselinePath);
    }
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
}

void EditorTest::Activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

// Pages count from 1 and tabs from 0: page 2 is clicked at tabRect(1) and must give currentIndex
// 1.
void EditorTest::ShowPage(int page) {
    auto* pages = Find<QTabWidget>("PageControl1");
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page - 1).center());
    ASSERT_EQ(pages->currentIndex(), page - 1);
}

void EditorTest::ClickItem(int page, const QString& group, const QString& caption) {
    ShowPage(page);
    auto* outlook = Find<TOutlook>(QByteArray("Outlook" + QByteArray::number(page)).constData());
    QToolButton* header = nullptr;
    for (QToolButton* button : outlook->findChildren<QToolButton*>()) {
        if (button->text() == group) {
            header = button;
        }
    }
    ASSERT_NE(header, nullptr) << group.toStdString();
    QTest::mouseClick(header, Qt::LeftButton);
    TFlatImage* icon = nullptr;
    // Searched only after the header click, because isVisible is false for icons in a group that
    // is still closed. It also rules out an icon with the same caption in another, closed group.
    for (TFlatImage* candidate : outlook->findChildren<TFlatImage*>()) {
        if (candidate->StrValue() == caption && candidate->isVisible()) {
            icon = candidate;
        }
    }
    ASSERT_NE(icon, nullptr) << caption.toStdString() << " is not shown";
    QTest::mouseClick(icon, Qt::LeftButton);
}

// The old text is cleared by keys rather than setText, so the field reacts as it does to a user
// and keeps its own undo history. An empty text leaves the field empty.
void EditorTest::Type(const char* editName, const QString& text) {
    QLineEdit* edit = Edit(editName);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(edit->text().isEmpty());
    // QTest::keyClicks knows ASCII only; other characters come as key events with their text.
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
        }
    }
}

void EditorTest::Press(const char* buttonName) {
    QTest::mouseClick(Find<QPushButton>(buttonName), Qt::LeftButton);
}

void EditorTest::Trigger(const char* actionName) {
    Find<QAction>(actionName)->trigger();
}

QLineEdit* EditorTest::Edit(const char* name) const {
    return Find<QLineEdit>(name);
}

QString EditorTest::GroupTitle(int page) const {
    return Find<QGroupBox>(QByteArray("GroupBox" + QByteArray::number(page)).constData())->title();
}

namespace {

// The span of the value on key's line in the section, or {-1, 0}.
std::pair<qsizetype, qsizetype> valueSpan(const QByteArray& rules, const QByteArray& header,
                                          const QByteArray& key) {
    // The header must be followed by CR LF, so a file with LF endings only gives {-1, 0}.
    const qsizetype section = rules.indexOf(header + "\r\n");
    if (section < 0) {
        return {-1, 0};
    }
    const qsizetype end = rules.indexOf("\r\n[", section);
    // The search starts at the header, whose own CR LF can serve as the break before the first
    // key. A match beyond the next "[" line belongs to a later section; end is -1 in the last
    // section, which has no such limit.
    const qsizetype line = rules.indexOf("\r\n" + key + " = ", section);
    if (line < 0 || (end >= 0 && line > end)) {
        return {-1, 0};
    }
    // Skips CR LF (2), the key and " = " (3). In "[HKScout]\r\nCost = 8\r\n" line is 9, so start
    // is 9 + 2 + 4 + 3 = 18 and the length is 19 - 18 = 1.
    const qsizetype start = line + 2 + key.size() + 3;
    return {start, rules.indexOf("\r\n", start) - start};
}

}  // namespace

QByteArray ValueIn(const QByteArray& rules, const QByteArray& header, const QByteArray& key) {
    const auto [start, length] = valueSpan(rules, header, key);
    EXPECT_GE(start, 0) << header.constData() << " " << key.constData();
    // An empty value and a missing one both return empty bytes; only the failed EXPECT tells them
    // apart.
    return start < 0 ? QByteArray() : rules.mid(start, length);
}

// rules is taken by value, so the caller's bytes stay as they were. If the key is missing, they
// come back unchanged and the test fails.
QByteArray WithValue(QByteArray rules, const QByteArray& header, const QByteArray& key,
                     const QByteArray& value) {
    const auto [start, length] = valueSpan(rules, header, key);
    EXPECT_GE(start, 0) << header.constData() << " " << key.constData();
    return start < 0 ? rules : rules.replace(start, length, value);
}

QString EditorTest::StatusMessage() const {
    return Find<app::StatusLine>("StatusMessage")->message();
}

QString EditorTest::Caption() const {
    // Read from the native window, where Qt has already turned the "[*]" placeholder into "*" or
    // nothing. The handle exists only once the window has been created, so call Start first.
    return form->windowHandle()->title();
}

const rules::TUnit& EditorTest::Current(std::size_t unit) const {
    return form->document().values().current(int(unit));
}

const rules::TUnit& EditorTest::Loaded(std::size_t unit) const {
    return form->document().values().loaded(int(unit));
}

// Copies in catalogue order, index for index, so a test can compare them after later edits.
std::vector<rules::TUnit> EditorTest::CurrentUnits() const {
    std::vector<rules::TUnit> units;
    for (std::size_t unit = 0; unit < rules::UnitCatalogue.size(); ++unit) {
        units.push_back(Current(unit));
    }
    return units;
}

std::vector<rules::TUnit> EditorTest::LoadedUnits() const {
    std::vector<rules::TUnit> units;
    for (std::size_t unit = 0; unit < rules::UnitCatalogue.size(); ++unit) {
        units.push_back(Loaded(unit));
    }
    return units;
}
