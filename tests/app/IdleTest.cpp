// An idle window does no work: once it is shown, nothing in it is laid out, moved or resized
// again until the user does something.
#include <QApplication>
#include <QTest>

#include "EditorFixture.h"

namespace {

// Counts the layout requests, moves and resizes that reach the widgets of one window.
class GeometryEvents : public QObject {
  public:
    explicit GeometryEvents(const QWidget* window) : window_(window) {
        qApp->installEventFilter(this);
    }
    ~GeometryEvents() override { qApp->removeEventFilter(this); }

    int count = 0;
    QString first;  // the first one seen, to tell where a loop runs

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if ((type == QEvent::LayoutRequest || type == QEvent::Move || type == QEvent::Resize) &&
            widget && widget->window() == window_) {
            if (count++ == 0) {
                first = QStringLiteral("%1 \"%2\", event %3")
                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                 widget->objectName())
                            .arg(int(type));
            }
        }
        return false;
    }

  private:
    const QWidget* window_;
};

}  // namespace

TEST_F(EditorTest, AnIdleWindowLaysNothingOutAgain) {
    WriteRules(ExampleRules());
    Start();
    // At start, and after a page is shown for the first time.
    for (int page : {1, 3}) {
        ShowPage(page);
        // What the start or the click set off settles within a few passes of the event loop.
        for (int pass = 0; pass < 20; ++pass) {
            QCoreApplication::processEvents();
        }
        GeometryEvents events(form.get());
        QTest::qWait(500);
        EXPECT_EQ(events.count, 0) << "page " << page << ", first: " << events.first.toStdString();
    }
}

// The window of all units, once shown, does no work either while nothing happens.
TEST_F(EditorTest, AnIdleUnitsWindowLaysNothingOutAgain) {
    WriteRules(ExampleRules());
    Start();
    Trigger("Allunits1");
    QWidget* window = form->findChild<QWidget*>(QStringLiteral("UnitsWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::processEvents();
    }
    GeometryEvents events(window);
    QTest::qWait(500);
    EXPECT_EQ(events.count, 0) << "first: " << events.first.toStdString();
}
