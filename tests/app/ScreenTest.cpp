// The main window on the screen it opens on. ctest runs these tests again on small screens
// scaled to 200% and 150%, where the designed window does not fit (KRVN_SCREEN_TOO_SMALL says
// so, and the tests check that it is so).
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "EditorFixture.h"
#include "controls/FlatImage.h"

namespace {

// The scroll area that holds the page a control is on.
QScrollArea* pageScroller(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroller = qobject_cast<QScrollArea*>(w)) {
            return scroller;
        }
    }
    return nullptr;
}

bool wholeInView(QWidget* control) {
    return control->visibleRegion() == QRegion(control->rect());
}

}  // namespace

// The window opens at its designed size where the screen has room for it, else no larger than
// the screen's available area, and all of it on the screen. Every page opens at its top left,
// its scroll bars where its content is; the editing group, and whatever else the page holds,
// is reached whole by scrolling the page.
TEST_F(EditorTest, TheWindowFitsTheScreenItOpensOn) {
    WriteRules(ExampleRules());
    Start();
    const QRect available = form->screen()->availableGeometry();
    const QSize designed = form->designedSize();
    const QSize frame = form->frameGeometry().size() - form->size();
    const bool roomy = available.width() >= designed.width() + frame.width() &&
                       available.height() >= designed.height() + frame.height();
    EXPECT_NE(roomy, qEnvironmentVariableIsSet("KRVN_SCREEN_TOO_SMALL"))
        << "screen " << available.width() << "x" << available.height() << " at "
        << form->devicePixelRatio();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height() << "+"
        << form->frameGeometry().x() << "+" << form->frameGeometry().y();
    if (roomy) {
        EXPECT_EQ(form->size(), designed);
    }
    // The smallest window the user can make fits the screen too.
    EXPECT_LE(form->minimumSize().width() + frame.width(), available.width());
    EXPECT_LE(form->minimumSize().height() + frame.height(), available.height());

    for (int page = 1; page <= 4; ++page) {
        ShowPage(page);
        QCoreApplication::processEvents();
        auto* group = Find<QGroupBox>(qPrintable(QStringLiteral("GroupBox%1").arg(page)));
        QScrollArea* scroller = pageScroller(group);
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->horizontalScrollBar()->isVisible() ||
                      scroller->verticalScrollBar()->isVisible(),
                  !roomy)
            << page;
        EXPECT_EQ(scroller->horizontalScrollBar()->value(), 0) << page;
        EXPECT_EQ(scroller->verticalScrollBar()->value(), 0) << page;
        EXPECT_EQ(scroller->widget()->pos(), QPoint(0, 0)) << page;
        scroller->ensureWidgetVisible(group, 0, 0);
        EXPECT_TRUE(wholeInView(group)) << page;
        for (QWidget* control : group->findChildren<QWidget*>()) {
            EXPECT_TRUE(wholeInView(control)) << page << " " << control->objectName().toStdString();
        }
        EXPECT_EQ(scroller->widget()->pos(), -QPoint(scroller->horizontalScrollBar()->value(),
                                                     scroller->verticalScrollBar()->value()))
            << page;
        // The sidebar's headers and icons, the banner and the emblems.
        QList<QWidget*> others;
        for (QWidget* control : scroller->widget()->findChildren<QWidget*>()) {
            const bool part = qobject_cast<QToolButton*>(control) ||
                              qobject_cast<controls::TFlatImage*>(control) ||
                              control->objectName().startsWith(QStringLiteral("Image"));
            if (part && control->isVisible()) {
                others.append(control);
            }
        }
        ASSERT_FALSE(others.isEmpty());
        for (QWidget* control : others) {
            scroller->ensureWidgetVisible(control, 0, 0);
            EXPECT_TRUE(wholeInView(control))
                << page << " " << control->objectName().toStdString() << " " << control->width()
                << "x" << control->height();
        }
    }
}
