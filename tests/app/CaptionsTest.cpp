// Every caption of every sidebar is drawn whole, whatever order its groups are opened and
// scrolled in, and whichever page was shown first.
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "EditorFixture.h"
#include "controls/FlatImage.h"
#include "controls/Outlook.h"

using controls::TFlatImage;
using controls::TOutlook;

namespace {

[[maybe_unused]] QList<QToolButton*> headersOf(TOutlook* outlook) {
    QList<QToolButton*> headers = outlook->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    std::sort(headers.begin(), headers.end(), [](QToolButton* a, QToolButton* b) {
        return a->property("Tag").toInt() < b->property("Tag").toInt();
    });
    return headers;
}

// Each shown caption lies inside its panel, which spans the inner area, and is as wide as its
// text: nothing of it is cut by the panel's edge or by the scroll strip.
[[maybe_unused]] void expectCaptionsWhole(TOutlook* outlook, const std::string& step) {
    SCOPED_TRACE(step);
    const QWidget* itemBox = outlook->findChild<QWidget*>(QStringLiteral("FItemBox"));
    ASSERT_NE(itemBox, nullptr);
    int shown = 0;
    for (TFlatImage* icon : outlook->findChildren<TFlatImage*>()) {
        const QWidget* panel = icon->parentWidget();
        if (!panel->isVisible()) {
            continue;
        }
        ++shown;
        const QLabel* label = panel->findChild<QLabel*>();
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(panel->width(), itemBox->width());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_TRUE(panel->rect().contains(label->geometry()))
            << "caption at " << label->x() << ".." << label->x() + label->width() << " in a panel "
            << panel->width() << " wide";
        EXPECT_EQ(label->x(), (outlook->width() - label->width()) / 2);
    }
    EXPECT_GT(shown, 0);
}

}  // namespace

#ifndef Q_OS_WIN
// Not on Windows: its offscreen platform lists the condensed face under the family "DejaVu LGC
// Sans", so the stand-in for Tahoma is not found there; Windows itself has Tahoma.
TEST_F(EditorTest, CaptionsAreWholeAfterAnySequenceOfGroupsScrollsAndPages) {
    WriteRules(ExampleRules());
    Start();
    for (int page : {2, 4, 1, 3}) {
        ShowPage(page);
        auto* outlook = Find<TOutlook>(qPrintable(QStringLiteral("Outlook%1").arg(page)));
        const QList<QToolButton*> headers = headersOf(outlook);
        // Every group after every other one, and the first group scrolled to its end.
        QList<int> order;
        for (int g = 2; g <= headers.size(); ++g) {
            order << g;
        }
        order << 1;
        for (int g = headers.size(); g >= 1; --g) {
            order << g;
        }
        for (int g : order) {
            QTest::mouseClick(headers[g - 1], Qt::LeftButton);
            expectCaptionsWhole(outlook, "page " + std::to_string(page) + ", group " +
                                             headers[g - 1]->text().toStdString());
        }
        auto* up = outlook->findChild<QWidget*>(QStringLiteral("FSpinButton"))
                       ->findChild<QWidget*>(QStringLiteral("Up"));
        ASSERT_NE(up, nullptr);
        for (int click = 0; click < 7 && up->isVisible(); ++click) {
            QTest::mouseClick(up, Qt::LeftButton);
            expectCaptionsWhole(outlook, "scrolled " + std::to_string(click + 1));
        }
    }
}
#endif

#ifndef Q_OS_WIN
// Not on Windows, for the same reason.
// The captions were fitted to these faces, which the program carries; the test runs a second
// time on a machine without any fonts of its own.
TEST_F(EditorTest, WindowsDrawWithTheFacesTheProgramCarries) {
    WriteRules(ExampleRules());
    Start();
    for (int page = 1; page <= 4; ++page) {
        auto* outlook = Find<TOutlook>(qPrintable(QStringLiteral("Outlook%1").arg(page)));
        for (const QLabel* caption : outlook->findChildren<QLabel*>()) {
            EXPECT_EQ(QFontInfo(caption->font()).family(),
                      QStringLiteral("DejaVu LGC Sans Condensed"))
                << caption->text().toStdString();
        }
        const auto* group = Find<QGroupBox>(qPrintable(QStringLiteral("GroupBox%1").arg(page)));
        EXPECT_EQ(QFontInfo(group->font()).family(), QStringLiteral("DejaVu LGC Sans"));
    }
}
#endif
