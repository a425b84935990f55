// The icon control: where its picture lands, which frame it draws under the mouse, and when
// it reports a click. Looks are checked on grabbed pixels of a parent with a known colour, so
// "nothing drawn here" shows as the parent's colour.
#include <gtest/gtest.h>

#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "controls/FlatImage.h"

using controls::TFlatImage;

namespace {

// Its blue is 0 while coordinatePicture uses 200 throughout, so a picture pixel can't be mistaken
// for the parent's.
const QColor kParentColour(0, 128, 0);

// A picture whose every pixel tells its own coordinates.
QImage coordinatePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Five steps per pixel stay below 256 up to coordinate 51. The largest pictures used
            // here, 45 wide and 47 high, reach 220 and 230.
            picture.setPixelColor(x, y, QColor(x * 5, y * 5, 200));
        }
    }
    return picture;
}

// A shown parent of 200 by 200 with the control at 50,50 inside it. The parent owns the control
// and deletes it, so the plain pointer is valid as long as the Scene is.
struct Scene {
    QWidget parent;
    TFlatImage* image;

    explicit Scene(QSize size) {
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kParentColour);
        parent.setPalette(palette);
        parent.resize(200, 200);
        image = new TFlatImage(&parent);
        image->setGeometry(QRect(QPoint(50, 50), size));
        // The pointer stays where an earlier test left it, perhaps where the control will be.
        QCursor::setPos(0, 0);
        // The control then lies around 150,150 on the screen, well away from the pointer, and
        // showing the window brings no enter event.
        parent.move(100, 100);
        parent.show();
        // EXPECT rather than ASSERT, because ASSERT returns from the function and can't be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    // The control's area as the user sees it, parent included.
    QImage look() { return parent.grab(image->geometry()).toImage(); }
    // In the control's own coordinates, which QTest's mouse functions expect: 19,19 for a control
    // of 40 by 40.
    QPoint centre() const { return image->rect().center(); }
};

TEST(FlatImage, StartsAsAnEmpty105SquareThatDoesNotPaintItsBackground) {
    // Has no parent and is never shown, so these are the values the constructor leaves behind.
    TFlatImage image;
    EXPECT_EQ(image.size(), QSize(105, 105));
    EXPECT_TRUE(image.Picture().isNull());
    EXPECT_TRUE(image.StrValue().isEmpty());
    EXPECT_FALSE(image.autoFillBackground());
    EXPECT_FALSE(image.hovered());
    EXPECT_FALSE(image.pressed());
}

struct PlacementCase {
    QSize picture;
    QSize control;
    // Relative to the control, and negative where the picture is larger than the control.
    QPoint expectedTopLeft;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CentresThePictureTruncatingTowardZeroAndShowsTheParentAround) {
    const PlacementCase& c = GetParam();
    Scene scene(c.control);
    const QImage picture = coordinatePicture(c.picture.width(), c.picture.height());
    scene.image->setPicture(picture);
    const QImage look = scene.look();
    // A screen scale other than 1 would give a grab of another size, and the pixel positions below
    // would no longer match.
    ASSERT_EQ(look.size(), c.control);
    // May reach beyond the control. With a top left of -2,-2 the control's pixel 0,0 has to show
    // the picture's pixel 2,2, and what sticks out is not compared.
    const QRect drawn(c.expectedTopLeft, c.picture);
    for (int y = 0; y < look.height(); ++y) {
        for (int x = 0; x < look.width(); ++x) {
            const QRgb expected = drawn.contains(x, y)
                                      ? picture.pixel(QPoint(x, y) - drawn.topLeft())
                                      : kParentColour.rgb();
            ASSERT_EQ(look.pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

// Each offset is (control - picture) / 2 cut toward zero. A width of 33 in 40 gives 7 / 2 = 3, and
// 45 in 40 gives -5 / 2 = -2, where rounding down would give -3.
INSTANTIATE_TEST_SUITE_P(FlatImage, Placement,
                         ::testing::Values(PlacementCase{{32, 32}, {40, 40}, {4, 4}},
                                           PlacementCase{{33, 31}, {40, 40}, {3, 4}},
                                           PlacementCase{{45, 45}, {40, 40}, {-2, -2}},
                                           PlacementCase{{32, 47}, {40, 40}, {4, -3}},
                                           PlacementCase{{32, 32}, {105, 105}, {36, 36}}));

enum class Frame { None, Raised, Sunken };

// Checks the one-pixel edge on (0,0)-(W-1,H-1): the right and bottom lines lie one pixel
// inside the control, whose last column and row show the parent.
void expectFrame(Scene& scene, Frame frame) {
    const QImage look = scene.look();
    const int w = look.width();
    const int h = look.height();
    const QRgb parent = kParentColour.rgb();
    // Taken from the control's own palette, so the check does not depend on the colours of the
    // style in use.
    const QRgb light = scene.image->palette().color(QPalette::Light).rgb();
    const QRgb dark = scene.image->palette().color(QPalette::Shadow).rgb();
    // With equal colours a raised and a sunken frame could not be told apart. A failure here
    // leaves only this helper; the calling test goes on.
    ASSERT_NE(light, dark);
    const QRgb topLeft = frame == Frame::None ? parent : frame == Frame::Raised ? light : dark;
    const QRgb bottomRight = frame == Frame::None ? parent : frame == Frame::Raised ? dark : light;
    // Each side is probed at its middle, away from the corners where light and dark lines meet.
    // For a control of 40 by 40 the bottom line is expected at y = 38, and y = 39 has to show the
    // parent.
    EXPECT_EQ(look.pixel(w / 2, 0), topLeft);
    EXPECT_EQ(look.pixel(0, h / 2), topLeft);
    EXPECT_EQ(look.pixel(w / 2, h - 2), bottomRight);
    EXPECT_EQ(look.pixel(w - 2, h / 2), bottomRight);
    EXPECT_EQ(look.pixel(w - 1, h / 2), parent);
    EXPECT_EQ(look.pixel(w / 2, h - 1), parent);
    // Shows that the line is only one pixel thick. This holds only for a control without a
    // picture, as in the scenes that call this helper.
    EXPECT_EQ(look.pixel(w / 2, 1), parent);
}

TEST(FlatImage, FrameFollowsHoverAndTheLeftButton) {
    Scene scene({40, 40});
    const QPoint centre = scene.centre();
    expectFrame(scene, Frame::None);

    QTest::mouseMove(scene.image, centre);
    EXPECT_TRUE(scene.image->hovered());
    expectFrame(scene, Frame::Raised);

    QTest::mousePress(scene.image, Qt::LeftButton, {}, centre);
    expectFrame(scene, Frame::Sunken);

    QTest::mouseRelease(scene.image, Qt::LeftButton, {}, centre);
    expectFrame(scene, Frame::Raised);

    // A point of the parent outside the control, so the control is left.
    QTest::mouseMove(&scene.parent, {10, 10});
    EXPECT_FALSE(scene.image->hovered());
    expectFrame(scene, Frame::None);
}

TEST(FlatImage, RightButtonChangesNothingAndIsNoClick) {
    Scene scene({40, 40});
    QSignalSpy clicks(scene.image, &TFlatImage::clicked);
    const QPoint centre = scene.centre();
    QTest::mouseMove(scene.image, centre);
    QTest::mousePress(scene.image, Qt::RightButton, {}, centre);
    EXPECT_FALSE(scene.image->pressed());
    // Raised comes from the pointer being over the control; the left button would have turned it
    // to Sunken.
    expectFrame(scene, Frame::Raised);
    QTest::mouseRelease(scene.image, Qt::RightButton, {}, centre);
    expectFrame(scene, Frame::Raised);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(FlatImage, LeftPressWithoutEnterStillDrawsSunken) {
    Scene scene({40, 40});
    ASSERT_FALSE(scene.image->hovered());
    // Delivered straight to the control, so no enter notification can come first.
    const QPointF at(scene.centre());
    // sendEvent delivers before it returns and does not take the event over, so the event can live
    // on the stack.
    QMouseEvent press(QEvent::MouseButtonPress, at, scene.image->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scene.image, &press);
    EXPECT_FALSE(scene.image->hovered());
    // The press alone decides for Sunken, even while hovered() is false.
    expectFrame(scene, Frame::Sunken);
}

TEST(FlatImage, ClickIsReportedWhileStillPressed) {
    Scene scene({40, 40});
    bool pressedDuringClick = false;
    int clicks = 0;
    // The state has to be read while the signal is being sent, which a QSignalSpy can't do. The
    // lambda runs inside the emit, so the control must report the click before it clears
    // pressed().
    QObject::connect(scene.image, &TFlatImage::clicked, [&] {
        ++clicks;
        pressedDuringClick = scene.image->pressed();
    });
    QTest::mouseClick(scene.image, Qt::LeftButton, {}, scene.centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pressedDuringClick);
    EXPECT_FALSE(scene.image->pressed());
}

TEST(FlatImage, LeavingWhileHeldAndComingBackShowsRaisedAndStillClicks) {
    Scene scene({40, 40});
    QSignalSpy clicks(scene.image, &TFlatImage::clicked);
    const QPoint centre = scene.centre();
    QTest::mouseMove(scene.image, centre);
    QTest::mousePress(scene.image, Qt::LeftButton, {}, centre);
    expectFrame(scene, Frame::Sunken);

    // x = 60 lies to the right of the control, which is 40 wide. Leaving clears both hovered() and
    // pressed(), although the button is still down.
    QTest::mouseMove(scene.image, {60, 20});
    EXPECT_FALSE(scene.image->hovered());
    EXPECT_FALSE(scene.image->pressed());
    expectFrame(scene, Frame::None);

    QTest::mouseMove(scene.image, centre);
    EXPECT_TRUE(scene.image->hovered());
    // Coming back restores only the hover; the held button does not bring Sunken back.
    expectFrame(scene, Frame::Raised);

    QTest::mouseRelease(scene.image, Qt::LeftButton, {}, centre);
    // The click counts although pressed() was cleared on leaving, so it can't depend on that flag
    // at release.
    EXPECT_EQ(clicks.count(), 1);
    expectFrame(scene, Frame::Raised);
}

TEST(FlatImage, ReleaseOutsideIsNoClick) {
    Scene scene({40, 40});
    QSignalSpy clicks(scene.image, &TFlatImage::clicked);
    QTest::mousePress(scene.image, Qt::LeftButton, {}, scene.centre());
    QTest::mouseMove(scene.image, {60, 20});
    // The press was inside, but the release at x = 60 is not, and that alone rules the click out.
    QTest::mouseRelease(scene.image, Qt::LeftButton, {}, {60, 20});
    EXPECT_EQ(clicks.count(), 0);
    expectFrame(scene, Frame::None);
}

}  // namespace
