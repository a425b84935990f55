// PNG read through the plugin that keeps the image plugins unloaded is what Qt's own reader
// gives, whole or scaled, and PNG is still written.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "startup/PngReader.h"

namespace {

// Qt's own reader, with the format pinned and nothing else asked.
QImage builtIn(const QString& file, QSize scaled = {}) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    if (scaled.isValid()) {
        reader.setScaledSize(scaled);
    }
    return reader.read();
}

const QStringList kFiles = {
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png"),
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-32.png")};

TEST(PngReader, ReadsWhatQtsOwnReaderReads) {
    startup::readPngWithoutPlugins();
    for (const QString& file : kFiles) {
        const QImage expected = builtIn(file);
        ASSERT_FALSE(expected.isNull()) << file.toStdString();
        QImageReader reader(file);
        EXPECT_EQ(reader.size(), expected.size()) << file.toStdString();
        EXPECT_EQ(reader.read(), expected) << file.toStdString();
        EXPECT_EQ(QImage(file), expected) << file.toStdString();
        EXPECT_EQ(QImage(file, "PNG"), expected) << file.toStdString();

        QImageReader scaling(file);
        scaling.setScaledSize(QSize(5, 3));
        EXPECT_EQ(scaling.read(), builtIn(file, QSize(5, 3))) << file.toStdString();
    }
}

TEST(PngReader, PngIsStillWritten) {
    startup::readPngWithoutPlugins();
    const QImage image = builtIn(kFiles[2]);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    EXPECT_EQ(QImage::fromData(png, "PNG"), image);
    EXPECT_EQ(QImage::fromData(png), image);
}

}  // namespace
