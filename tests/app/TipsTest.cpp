// What the controls say when the mouse rests on them.
#include <QCoreApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "EditorFixture.h"
#include "controls/SpinButton.h"

// Set, Reset and Default tell what they do when the mouse rests on them (Reset the kept values,
// Default those read from the file), and so do the halves of each sidebar's spin button.
TEST_F(EditorTest, ButtonsTellWhatTheyDo) {
    WriteRules(ExampleRules());
    Start();
    struct Case {
        int offset;         // from the page's Set
        const char* words;  // what its tip says
    };
    const Case cases[] = {{0, "typed"}, {1, "kept values"}, {2, "read from the file"}};
    for (int page = 1; page <= 4; ++page) {
        ShowPage(page);
        for (const Case& c : cases) {
            auto* button = Find<QPushButton>(
                qPrintable(QStringLiteral("Button%1").arg(3 * page - 2 + c.offset)));
            EXPECT_TRUE(button->toolTip().contains(QLatin1String(c.words)))
                << button->toolTip().toStdString();
            // As the mouse resting on it shows it.
            QHelpEvent rest(QEvent::ToolTip, button->rect().center(),
                            button->mapToGlobal(button->rect().center()));
            QCoreApplication::sendEvent(button, &rest);
            EXPECT_EQ(QToolTip::text(), button->toolTip());
            QToolTip::hideText();
        }
        auto* spin = Find<QWidget>(qPrintable(QStringLiteral("Outlook%1").arg(page)))
                         ->findChild<controls::TSpinButton*>();
        ASSERT_NE(spin, nullptr);
        EXPECT_TRUE(spin->upButton()->toolTip().contains(QLatin1String("next item")));
        EXPECT_TRUE(spin->downButton()->toolTip().contains(QLatin1String("previous item")));
    }
}
