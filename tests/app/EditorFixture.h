// Starts the editor as the program does, in a temporary working folder with its own rules
// file, and drives it with real mouse and key events. The error box and the shell's "open"
// are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "app/Modal.h"
#include "app/Unit1.h"

class QLineEdit;
class QWidget;

struct RecordingModal : app::Modal {
    QStringList captions;
    QStringList errors;
    QList<QUrl> opened;

    void errorBox(const QString& caption, const QString& text) override;
    void openUrl(const QUrl& url) override;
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

    void ShowPage(int page);
    // Opens the item's group in the page's sidebar and clicks the item's icon.
    void ClickItem(int page, const QString& group, const QString& caption);
    void Type(const char* editName, const QString& text);
    void Press(const char* buttonName);
    void Trigger(const char* actionName);
    QLineEdit* Edit(const char* name) const;
    QString GroupTitle(int page) const;
    template <typename T>
    T* Find(const char* name) const {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir dir;
    QString previousDir;
    RecordingModal modal;
    std::unique_ptr<app::TForm1> form;
};

// The value of key (Cost, BuildTime) in section header's section of a rules file's bytes.
QByteArray ValueIn(const QByteArray& rules, const QByteArray& header, const QByteArray& key);
// rules with that value replaced: what a save of one changed value must give.
QByteArray WithValue(QByteArray rules, const QByteArray& header, const QByteArray& key,
                     const QByteArray& value);
