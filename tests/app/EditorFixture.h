// Starts the editor as the program does, in a temporary working folder with its own rules
// file, and drives it with real mouse and key events. The message boxes and the shell's "open"
// are recorded instead of shown, and the file dialog is answered.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

#include "app/Modal.h"
#include "app/Unit1.h"

class QLineEdit;
class QWidget;

struct RecordingModal : app::Modal {
    QStringList captions;
    QStringList errors;
    QStringList details;  // of the error boxes, in step with errors
    QStringList warnings;
    QList<bool> overTheWindow;  // by error box: the main window was shown when it came
    QList<QUrl> opened;
    bool desktopOpensLinks = true;
    QString fileToChoose;       // the file dialog's answer; empty: cancelled
    QStringList dialogFolders;  // where each file dialog started

    void errorBox(const QString& caption, const QString& text, const QString& detail) override;
    void warningBox(const QString& caption, const QString& text) override;
    QStringList questions;  // with their detail
    bool answer = false;    // to every question
    bool question(const QString&, const QString& text, const QString& detail,
                  const QString&) override {
        questions.append(text + u'\n' + detail);
        return answer;
    }
    QStringList choices;  // of each choose, joined by '|'
    int chosen = -1;      // the answer to every choose; -1: cancelled
    int choose(const QString&, const QString& text, const QStringList& offered) override {
        choices.append(text + u'|' + offered.join(u'|'));
        return chosen;
    }
    bool openUrl(const QUrl& url) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString fileToSaveAs;  // the save dialog's answer; empty: cancelled
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return fileToSaveAs;
    }
};

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static QByteArray ExampleRules();
    void WriteRules(const QByteArray& bytes);
    QByteArray RulesOnDisk() const;
    // Creates the windows in the temporary folder and shows the main window.
    void Start();
    // The same with a command line (the program's name first), read as the program reads it.
    void StartWith(const QStringList& arguments);

    void ShowPage(int page);
    // Opens the item's group in the page's sidebar and clicks the item's icon.
    void ClickItem(int page, const QString& group, const QString& caption);
    void Type(const char* editName, const QString& text);
    void Press(const char* buttonName);
    void Trigger(const char* actionName);
    // Makes the main window the active one, as the shortcuts of its menu need.
    void Activate();
    // The whole message of the main window's status bar.
    QString StatusMessage() const;
    // The main window's caption as its frame shows it.
    QString Caption() const;
    // The values of the rules file the main window edits.
    const rules::TUnit& Current(std::size_t unit) const;
    const rules::TUnit& Loaded(std::size_t unit) const;
    std::vector<rules::TUnit> CurrentUnits() const;
    std::vector<rules::TUnit> LoadedUnits() const;
    QLineEdit* Edit(const char* name) const;
    QString GroupTitle(int page) const;
    template <typename T>
    T* Find(const char* name) const {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir dir;
    QTemporaryDir home;  // the user's state and settings folders
    QString previousDir;
    RecordingModal modal;
    std::unique_ptr<app::TForm1> form;
};

// The value of key (Cost, BuildTime) in section header's section of a rules file's bytes.
QByteArray ValueIn(const QByteArray& rules, const QByteArray& header, const QByteArray& key);
// rules with that value replaced: what a save of one changed value must give.
QByteArray WithValue(QByteArray rules, const QByteArray& header, const QByteArray& key,
                     const QByteArray& value);
