// The table of decoded pictures: each source finds what it was made with, any other source
// finds nothing (and is decoded as before).
#include "TestIcons.h"
#include "controls/DecodedPictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

using controls::decoded::Entry;
using controls::decoded::Kind;

namespace {

// A grey picture whose lines are not a whole number of words: its padding goes with it.
QImage greyPicture() {
    // Seven one-byte pixels are padded to eight bytes a line, as QImage aligns lines to 32 bits.
    QImage image(7, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The values run from 0 to 6 * 30 + 2 = 182, so they fit in a byte, and no two pixels
            // are alike. A shifted line or column would therefore show.
            image.setPixel(x, y, qRgb(x * 30 + y, x * 30 + y, x * 30 + y));
        }
    }
    return image;
}

// Writes three entries to a table and puts it to use before each test. The table in use is state
// shared by the whole program, so TearDown replaces it with an empty one and the next test starts
// without it. The entries stay at hand as the sources to look up and the pictures to compare with.
class DecodedPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list = testicons::list(5, 8);
        // Unlike the capacity of 8, so that swapping the two on the way through the table would
        // show.
        list.growth = 3;
        picture = testicons::icon(9).convertToFormat(QImage::Format_RGB32);
        entries = {
            {Kind::ImageList, testicons::stream(5, 8), list},
            {Kind::Picture, QByteArray("jpeg bytes of a picture"), {0, 0, 0, 0, {picture}}},
            {Kind::Picture, QByteArray("jpeg bytes of a grey one"), {0, 0, 0, 0, {greyPicture()}}}};
        table = controls::decoded::write(entries);
        controls::decoded::use(table);
    }
    void TearDown() override { controls::decoded::use({}); }

    TImageList list;
    QImage picture;
    QList<Entry> entries;
    QByteArray table;
};

TEST_F(DecodedPicturesTest, EachSourceFindsWhatItWasMadeWith) {
    const std::optional<TImageList> found =
        controls::decoded::find(Kind::ImageList, entries[0].source);
    // The result is dereferenced from here on, so an empty one must end the test.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->images, list.images);
    EXPECT_EQ(found->cellWidth, list.cellWidth);
    EXPECT_EQ(found->cellHeight, list.cellHeight);
    EXPECT_EQ(found->capacity, 8);
    EXPECT_EQ(found->growth, 3);
    // The two single pictures cover a format with four bytes a pixel and a grey one with padded
    // lines.
    for (int i : {1, 2}) {
        const std::optional<TImageList> one =
            controls::decoded::find(Kind::Picture, entries[i].source);
        ASSERT_TRUE(one) << i;
        ASSERT_EQ(one->images.size(), 1);
        EXPECT_EQ(one->images[0], entries[i].list.images[0]) << i;
        EXPECT_EQ(one->images[0].format(), entries[i].list.images[0].format()) << i;
    }
    // Its pixels are the table's, not a copy; a change to them copies first.
    QImage image = controls::decoded::find(Kind::Picture, entries[1].source)->images[0];
    // Built from pointer and size to get a real copy. Plain assignment would share the table's
    // data, and the comparison would then hold even after a write into it.
    const QByteArray before(table.constData(), table.size());
    image.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(table, before);
    EXPECT_EQ(controls::decoded::find(Kind::Picture, entries[1].source)->images[0], picture);
}

TEST_F(DecodedPicturesTest, AnyOtherSourceFindsNothing) {
    QByteArray changed = entries[0].source;
    // Flips one bit in the middle and keeps the length, so neither the size nor the two ends give
    // the change away.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
    EXPECT_FALSE(controls::decoded::find(Kind::ImageList, changed));
    EXPECT_FALSE(controls::decoded::find(Kind::ImageList, entries[0].source.chopped(1)));
    // The same bytes as another kind of picture.
    EXPECT_FALSE(controls::decoded::find(Kind::Picture, entries[0].source));
    // As long as the stored source and different only in its last byte.
    EXPECT_FALSE(controls::decoded::find(Kind::Picture, QByteArray("jpeg bytes of a pictur_")));
}

TEST_F(DecodedPicturesTest, AnEmptyOrCutTableFindsNothing) {
    controls::decoded::use({});
    EXPECT_FALSE(controls::decoded::find(Kind::Picture, entries[1].source));
    // The casts give the braced list a single type, as table.size() is a qsizetype. The cuts leave
    // the first few bytes, a little more, and all but the last four bytes.
    for (const qsizetype cut : {qsizetype(4), qsizetype(40), table.size() - 4}) {
        const QByteArray shorter = table.left(cut);
        controls::decoded::use(shorter);
        EXPECT_FALSE(controls::decoded::find(Kind::Picture, entries[2].source)) << cut;
    }
}

TEST(DecodedPictures, RefusesAnImageWithAColourTable) {
    QImage indexed(4, 4, QImage::Format_Indexed8);
    // Gives index 0 a colour, so the picture is complete in itself and only its being indexed is
    // left as a reason to refuse it.
    indexed.setColorTable({qRgb(0, 0, 0)});
    indexed.fill(0);
    EXPECT_THROW(
        controls::decoded::write({{Kind::Picture, QByteArray("x"), {0, 0, 0, 0, {indexed}}}}),
        std::invalid_argument);
}

}  // namespace
