// The picture control's JPEG data: refused at load when it is no JPEG, decoded when first
// needed, and then drawn as before.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <stdexcept>

#include "stdcontrols/StdControls.h"

namespace {

QByteArray jpegOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 100));
    return data;
}

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// JPEG keeps a flat colour within a step or two of the original.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
           std::abs(qBlue(a) - qBlue(b)) <= 3;
}

TEST(PictureControl, RefusesDataThatIsNoJpeg) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(filled({4, 4}, Qt::red).save(&buffer, "PNG"));
    const QByteArray truncatedHeader = jpegOf(filled({4, 4}, Qt::red)).left(4);
    for (const QByteArray& data :
         {QByteArray(), QByteArray("not a picture"), png, truncatedHeader}) {
        stdcontrols::TImage image;
        EXPECT_THROW(image.setJpeg(data), std::invalid_argument) << data.left(8).toHex().data();
        EXPECT_TRUE(image.Picture().isNull());
    }
}

TEST(PictureControl, DrawsTheLastPictureSetFromItsCorner) {
    const QColor colour(40, 120, 200);
    stdcontrols::TImage image;
    image.resize(30, 20);
    image.setJpeg(jpegOf(filled({24, 16}, Qt::black)));
    image.setJpeg(jpegOf(filled({24, 16}, colour)));
    const QImage shot = image.grab().toImage();
    EXPECT_TRUE(near(shot.pixel(0, 0), colour.rgb()));
    EXPECT_TRUE(near(shot.pixel(23, 15), colour.rgb()));
    EXPECT_EQ(image.Picture().size(), QSize(24, 16));

    // A decoded picture set directly replaces JPEG data not yet decoded.
    image.setJpeg(jpegOf(filled({24, 16}, Qt::black)));
    image.setPicture(filled({5, 5}, Qt::red));
    EXPECT_EQ(image.Picture(), filled({5, 5}, Qt::red));
}

}  // namespace
