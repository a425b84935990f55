/*
 * Checks what loading a form does to live objects: the tree and properties it builds, the handlers
 * it binds and the errors it reports. Tests of a good form start from Loaded, which fills a
 * SampleForm from the sample file, and then look up its controls by name. Tests of bad forms parse
 * short inline texts, hand the tree to forms::Loader and compare the file, line and cause of the
 * FormError. The handler guard is state shared by the whole program, so the test that sets it also
 * clears it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>

#include "SampleClasses.h"
#include "forms/DockLayout.h"
#include "forms/Forms.h"

using forms::FormError;
using forms::Object;

namespace {

// The registry must hold the sample classes before loadForm() runs, since the loader creates the
// controls from it. It is declared ahead of root, so it is also destroyed after root. A load error
// leaves through the constructor and fails the test that declared the object.
struct Loaded {
    forms::Registry registry;
    SampleForm root;
    Loaded() {
        registerSampleClasses(registry);
        forms::loadForm(&root, sampleFormPath(), registry);
    }
    // The search covers all levels, so Button1 is found although its parent is Panel1. The result
    // is null when no object has both the name and the type, which is why the tests assert the
    // pointers before using them.
    template <typename T>
    T* child(const char* name) {
        return root.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST(Loader, BuildsTheObjectTreeAndAppliesProperties) {
    Loaded form;
    auto* panel = form.child<QFrame>("Panel1");
    auto* button = form.child<QPushButton>("Button1");
    auto* list = form.child<SampleList>("List1");
    ASSERT_TRUE(panel && button && list);
    EXPECT_EQ(form.root.objectName(), "Sample1");
    EXPECT_EQ(panel->parent(), &form.root);
    EXPECT_EQ(button->parent(), panel);
    EXPECT_EQ(list->parent(), &form.root);

    EXPECT_EQ(form.root.geometry().topLeft(), QPoint(-8, 16));
    EXPECT_EQ(form.root.size(), QSize(300, 200));
    EXPECT_EQ(form.root.windowTitle(), QString::fromLatin1("Caf\xE9 \"one\"\r\n\\\ttab"));
    EXPECT_EQ(form.root.palette().color(form.root.backgroundRole()), QColor(128, 128, 128));
    EXPECT_TRUE(form.root.autoFillBackground());
    EXPECT_EQ(form.root.font().family(), "Sans");
    EXPECT_EQ(form.root.font().pixelSize(), 11);
    // 0x00BBGGRR: blue in the high byte.
    EXPECT_EQ(panel->palette().color(panel->backgroundRole()), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(forms::DockLayout::alignOf(panel), forms::Align::Left);
    EXPECT_EQ(button->geometry(), QRect(10, 10, 75, 25));
    EXPECT_EQ(button->text(), "Press");
    // A button draws its label in the ButtonText role, so its text colour has to land there.
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
    EXPECT_EQ(button->toolTip(), "Presses");
    EXPECT_EQ(list->text, "a\r\nb\r\n");
    EXPECT_EQ(list->data, QByteArray::fromHex("00010203FFABCD"));
    // Link names an object that comes later in the file.
    EXPECT_EQ(form.root.link, button);
}

TEST(Loader, BindsHandlersByName) {
    Loaded form;
    auto* button = form.child<QPushButton>("Button1");
    auto* list = form.child<SampleList>("List1");
    ASSERT_TRUE(button && list && list->onItem);
    form.root.show();
    // The click below is delivered at a position in the button, so the window has to be up first;
    // if it is not exposed in time the test ends here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.root));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.root.clicks, 1);
    EXPECT_EQ(form.root.lastSender, button);

    // The control is passed by hand, as a list raising its own event would do, and must arrive in
    // the form as the sender.
    list->onItem(list, "Windtrap");
    EXPECT_EQ(form.root.lastSender, list);
    EXPECT_EQ(form.root.lastItem, "Windtrap");
}

// What a bound handler throws goes to the one guard the program set, whichever control raised
// it and whether the handler was bound before the guard was set or after.
TEST(Loader, EveryBoundHandlerRunsThroughTheHandlerGuard) {
    // This form and the failing one below are both loaded before the guard is set. The guard can
    // therefore only take effect if a handler looks it up when it is called, not when it is bound.
    Loaded form;
    forms::Registry registry;
    registerSampleClasses(registry);
    SampleForm failing;
    forms::Loader(&failing, "failing", registry)
        .load(
            forms::parse("object F: TSampleForm\n  object B: TButton\n    OnClick = FailingClick\n"
                         "  end\nend\n",
                         "failing"));
    QStringList guarded;
    // The guard receives the pending call as a closure and has to run it itself. It logs one entry
    // per call, either "returned" or the text of the exception, and lets nothing escape to the
    // code that raised the event.
    forms::setHandlerGuard([&](const std::function<void()>& call) {
        try {
            call();
            guarded.append("returned");
        } catch (const std::exception& e) {
            guarded.append(QString::fromLatin1(e.what()));
        }
    });
    auto* failingButton = failing.findChild<QPushButton*>("B");
    ASSERT_NE(failingButton, nullptr);
    emit failingButton->clicked();
    form.child<SampleList>("List1")->onItem(&form.root, "Windtrap");
    emit form.child<QPushButton>("Button1")->clicked();
    // An empty function removes the guard. It refers to the local guarded list, so it must not
    // outlive this test, and the last check needs it gone.
    forms::setHandlerGuard({});
    // One entry for each of the three calls, in order: the failing button, the list item, the
    // sample's button. The error in the first did not keep the later ones from running.
    EXPECT_EQ(guarded, (QStringList{"Click failed", "returned", "returned"}));
    EXPECT_EQ(form.root.lastItem, "Windtrap");
    EXPECT_EQ(form.root.clicks, 1);
    // Without a guard the error goes to whoever raised the handler.
    EXPECT_THROW(emit failingButton->clicked(), std::runtime_error);
}

TEST(Loader, HandlerOfAGoneRootDoesNothing) {
    // The registry can stay empty: no control is created, only a handler of the root is looked up.
    forms::Registry registry;
    auto* root = new SampleForm;
    forms::Loader loader(root, "x", registry);
    const auto click = loader.handler("ButtonClick");
    delete root;
    click(nullptr);  // must neither crash nor reach the deleted object
}

TEST(Loader, ReportsTheLineAndCauseOfWhatItCannotApply) {
    struct Row {
        const char* text;
        int line;
        const char* cause;
    };
    const Row rows[] = {
        {"object F: TNope\nend\n", 1, "Unknown class TNope"},
        {"object F: TSampleForm\n  object B: TFoo\n  end\nend\n", 2, "Unknown class TFoo"},
        {"object F: TSampleForm\n  object B: TButton\n    Foo = 1\n  end\nend\n", 3,
         "Unknown property Foo of TButton"},
        // TList is a TComponent: it has no geometry.
        {"object F: TSampleForm\n  object L: TList\n    Left = 1\n  end\nend\n", 3,
         "Unknown property Left of TList"},
        {"object F: TSampleForm\n  object B: TButton\n    OnClick = FooClick\n  end\nend\n", 3,
         "Unknown handler FooClick"},
        // The handler exists, but takes no item.
        {"object F: TSampleForm\n  object L: TList\n    OnItem = ButtonClick\n  end\nend\n", 3,
         "Unknown handler ButtonClick"},
        {"object F: TSampleForm\n  Width = -5\nend\n", 2, "Value -5 is not in 0..32767"},
        {"object F: TSampleForm\n  Color = clPink\nend\n", 2, "Unknown colour clPink"},
        {"object F: TSampleForm\n  Color = \"red\"\nend\n", 2,
         "Expected an identifier, found a string"},
        {"object F: TSampleForm\n  Visible = Maybe\nend\n", 2, "Unknown value Maybe"},
        {"object F: TSampleForm\n  Font.Height = 0\nend\n", 2,
         "Font height 0 is not in -1000..-1 or 1..1000"},
        {"object F: TSampleForm\n  Align = alMiddle\nend\n", 2, "Unknown value alMiddle"},
        {"object F: TSampleForm\n  Align = alTop\nend\n", 2,
         "Only a control inside another can be aligned"},
        {"object F: TSampleForm\n  object L: TList\n    Items.Data = \"x\"\n  end\nend\n", 3,
         "Items.Data needs a binary block"},
        {"object F: TSampleForm\n  object B: TPanel\n  end\n  object B: TPanel\n  end\nend\n", 4,
         "Duplicate name B"},
        {"object F: TSampleForm\n  object G: TSampleForm\n  end\nend\n", 2,
         "Class TSampleForm cannot be created in a form"},
    };
    forms::Registry registry;
    registerSampleClasses(registry);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // A load that fails midway may already have changed the root, so each row starts with a
        // new one.
        SampleForm root;
        try {
            forms::Loader(&root, "bad.form", registry).load(forms::parse(row.text, "bad.form"));
            // Reached only when nothing was thrown; without it a bad form that loads would pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const FormError& e) {
            EXPECT_EQ(e.file(), "bad.form");
            EXPECT_EQ(e.line(), row.line);
            EXPECT_EQ(e.cause(), QString::fromLatin1(row.cause));
        }
    }
}

TEST(Loader, AFileThatCannotBeReadIsAFormError) {
    QTemporaryDir dir;
    // The directory is new and empty, so this file is certain not to exist.
    const QString path = dir.filePath("missing.form");
    SampleForm root;
    try {
        forms::loadForm(&root, path);
        ADD_FAILURE() << "loaded";
    } catch (const FormError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.line(), 0);
        // Only the start is compared, which leaves room for a reason after it that may differ
        // between systems.
        EXPECT_TRUE(e.cause().startsWith("Cannot read the form file"));
    }
}

}  // namespace
