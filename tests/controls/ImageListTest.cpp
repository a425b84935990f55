/*
 * Checks the stream form of an image list byte by byte, and the rules for editing the list in
 * memory. The tests write a list made by testicons, look at fixed offsets in the bytes, and read
 * the bytes back. The stream is a 28-byte header, a 24-bit colour bitmap and a 1-bit mask bitmap,
 * with the cells laid out four to a row. The refusal tests start from one valid stream, damage it
 * in one place per case, and expect the read to fail without touching its output argument.
 */
#include "TestIcons.h"
#include "controls/ImageList.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>

using controls::ImageList_GetIcon;
using controls::ImageList_Read;
using controls::ImageList_ReplaceIcon;
using controls::ImageList_Write;
using controls::TImageList;

namespace {

// Reads straight from the buffer with no bounds check, so the caller must know that two bytes
// exist at the offset.
quint16 u16At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
void putU16(QByteArray& b, qsizetype at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void putU32(QByteArray& b, qsizetype at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

struct SizeCase {
    int count;
    int capacity;
    qsizetype bytes;
    // Pixel height of both bitmaps: capacity divided by 4, rounded up, times 32. Capacity 29 needs
    // 8 rows, hence 256.
    int bitmapHeight;
};

class ImageListSize : public ::testing::TestWithParam<SizeCase> {};

// The sizes of the sidebars' stored streams, and a read that gives back every icon, pixel for
// pixel, with the capacity the stream stored.
TEST_P(ImageListSize, WritesTheStoredLayoutAndReadsItBack) {
    const SizeCase c = GetParam();
    const TImageList original = testicons::list(c.count, c.capacity);
    QByteArray stream;
    ASSERT_TRUE(ImageList_Write(original, stream));
    EXPECT_EQ(stream.size(), c.bytes);

    EXPECT_EQ(stream.left(2), "IL");
    const quint16 head[] = {0x0101, quint16(c.count), quint16(c.capacity), 4, 32, 32};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(u16At(stream, 2 + 2 * i), head[i]) << "header word " << i;
    }
    EXPECT_EQ(u32At(stream, 14), 0xFFFFFFFFu);
    EXPECT_EQ(u16At(stream, 18), 0x00FF);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(qint16(u16At(stream, 20 + 2 * i)), -1);
    }

    const qsizetype colour = 28;
    const qsizetype mask = colour + 54 + 384 * c.bitmapHeight;
    struct Field {
        qsizetype at;
        quint32 colourValue, maskValue;
        bool wide;
    };
    // Offsets count from each bitmap's own start. Pixels begin at 54 in the colour bitmap and at
    // 62 in the mask, whose two palette entries add 8 bytes. The field at 2 holds the same number
    // as the one at 10, so it does not count the pixels.
    const Field fields[] = {{2, 54, 62, true},
                            {10, 54, 62, true},
                            {14, 40, 40, true},
                            {18, 128, 128, true},
                            {22, quint32(c.bitmapHeight), quint32(c.bitmapHeight), true},
                            {28, 24, 1, false}};
    EXPECT_EQ(stream.mid(colour, 2), "BM");
    EXPECT_EQ(stream.mid(mask, 2), "BM");
    for (const Field& f : fields) {
        const auto read = [&](qsizetype base) {
            return f.wide ? u32At(stream, base + f.at) : u16At(stream, base + f.at);
        };
        EXPECT_EQ(read(colour), f.colourValue) << "colour field at " << f.at;
        EXPECT_EQ(read(mask), f.maskValue) << "mask field at " << f.at;
    }
    // The explicit length is needed because the palette, black then white, contains zero bytes
    // that would end a C string.
    EXPECT_EQ(stream.mid(mask + 54, 8), QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8));

    qsizetype consumed = -1;
    // The extra bytes show that the read stops at the end of its own data and reports only that
    // length.
    const std::optional<TImageList> read = ImageList_Read(stream + "trailing", &consumed);
    ASSERT_TRUE(read);
    EXPECT_EQ(consumed, stream.size());
    EXPECT_EQ(read->capacity, c.capacity);
    EXPECT_EQ(read->growth, 4);
    EXPECT_EQ(read->cellWidth, 32);
    EXPECT_EQ(read->cellHeight, 32);
    ASSERT_EQ(read->images.size(), c.count);
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(read->images[i], original.images[i]) << "image " << i;
    }
}

// The size follows from the capacity and not from the count: 25 and 26 images with capacity 29
// both take 28 + 54 + 384 * 256 + 62 + 16 * 256 = 102544 bytes. An empty list with capacity 4
// still stores one full row of cells.
INSTANTIATE_TEST_SUITE_P(StoredLayouts, ImageListSize,
                         ::testing::Values(SizeCase{25, 29, 102544, 256},
                                           SizeCase{26, 29, 102544, 256},
                                           SizeCase{10, 14, 51344, 128},
                                           SizeCase{0, 4, 28 + 54 + 384 * 32 + 62 + 16 * 32, 32}));

// Image 5 sits in the second cell of the second row; rows are stored bottom-up, blue first,
// and a transparent pixel is black with its mask bit set.
TEST(ImageListLayout, PlacesCellsAndMaskBits) {
    const TImageList list = testicons::list(6, 8);
    QByteArray stream;
    ASSERT_TRUE(ImageList_Write(list, stream));
    const int height = 64;
    const qsizetype colourPixels = 28 + 54;
    const qsizetype maskPixels = colourPixels + 384 * height + 62;
    const QImage& icon = list.images[5];
    int opaque = 0, transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int bx = 32 + x, by = 32 + y;
            // The icon's top left pixel has bx = by = 32, so it lies in stored row 64 - 1 - 32 =
            // 31, at byte 82 + 31 * 384 + 96 = 12082.
            const qsizetype c = colourPixels + (height - 1 - by) * 384 + bx * 3;
            // Mask pixels are packed eight to a byte with the leftmost in the high bit: bx 33 is
            // byte 4 of its row, bit 0x40.
            const bool maskBit = (uchar(stream[maskPixels + (height - 1 - by) * 16 + bx / 8]) &
                                  (0x80 >> (bx % 8))) != 0;
            const QRgb p = icon.pixel(x, y);
            const QRgb expected = qAlpha(p) ? p : qRgb(0, 0, 0);
            EXPECT_EQ(maskBit, qAlpha(p) == 0) << x << "," << y;
            EXPECT_EQ(qRgb(uchar(stream[c + 2]), uchar(stream[c + 1]), uchar(stream[c])),
                      qRgb(qRed(expected), qGreen(expected), qBlue(expected)))
                << x << "," << y;
            (qAlpha(p) ? opaque : transparent) += 1;
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(transparent, 0);
}

TEST(ImageListEditing, AppendGrowsByTheStepAndClearKeepsCapacity) {
    TImageList list;  // capacity 4, growth 4
    for (int i = 0; i < 5; ++i) {
        // An index of -1 appends and returns the new position. The fifth icon finds all 4 slots
        // taken, so the capacity grows by 4 to 8.
        EXPECT_EQ(ImageList_ReplaceIcon(list, -1, testicons::icon(i)), i);
    }
    EXPECT_EQ(list.capacity, 8);
    list.clear();
    EXPECT_EQ(list.capacity, 8);
    EXPECT_TRUE(list.images.isEmpty());

    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, testicons::icon(1, 16)), 0);
    EXPECT_EQ(list.images[0].size(), QSize(32, 32));
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, testicons::icon(2)), 0);
    EXPECT_EQ(ImageList_GetIcon(list, 0), testicons::icon(2));
    // Only position 0 is taken here. A null image is refused with -1, and so is position 1, which
    // is not treated as an append.
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, QImage()), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 1, testicons::icon(3)), -1);
    EXPECT_TRUE(ImageList_GetIcon(list, 1).isNull());
    EXPECT_TRUE(ImageList_GetIcon(list, -1).isNull());
}

TEST(ImageListEditing, WriteRefusesWhatTheHeaderCannotHold) {
    QByteArray out;
    TImageList badCell;
    badCell.cellWidth = 0;
    EXPECT_FALSE(ImageList_Write(badCell, out));
    TImageList tooMany;
    tooMany.cellWidth = tooMany.cellHeight = 1;
    // One more than a 16-bit header word can hold; the 1 by 1 cells keep the bitmap itself small.
    tooMany.capacity = 0x10000;
    EXPECT_FALSE(ImageList_Write(tooMany, out));
    EXPECT_TRUE(out.isEmpty());
}

// Corruptions of a valid stream of 5 images, capacity 8 (two rows of cells, 64 pixels high).
constexpr qsizetype kColour = 28;
// With a height of 64 the mask starts at 28 + 54 + 24576 = 24658, and the stream ends at 24658 +
// 62 + 1024 = 25744.
constexpr qsizetype kMask = kColour + 54 + 384 * 64;
constexpr qsizetype kEnd = kMask + 62 + 16 * 64;

struct Corruption {
    const char* name;
    std::function<void(QByteArray&)> apply;
};

void PrintTo(const Corruption& c, std::ostream* os) {
    *os << c.name;
}

class ImageListRefusal : public ::testing::TestWithParam<Corruption> {};

TEST_P(ImageListRefusal, RefusesTheStream) {
    QByteArray stream = testicons::stream(5, 8);
    // The undamaged stream must have the expected length and be readable, so that the later
    // refusal can only come from the corruption.
    ASSERT_EQ(stream.size(), kEnd);
    ASSERT_TRUE(ImageList_Read(stream));
    GetParam().apply(stream);
    // A value that no read reports; finding it unchanged afterwards shows that a failed read
    // leaves the argument alone.
    qsizetype consumed = -7;
    EXPECT_FALSE(ImageList_Read(stream, &consumed));
    EXPECT_EQ(consumed, -7);
}

auto truncateTo(qsizetype n) {
    return [n](QByteArray& b) { b.truncate(n); };
}
auto setU16(qsizetype at, quint16 v) {
    return [at, v](QByteArray& b) { putU16(b, at, v); };
}
auto setU32(qsizetype at, quint32 v) {
    return [at, v](QByteArray& b) { putU32(b, at, v); };
}

// Each case breaks the stream in one place. Capacity 9 is a plausible number but needs a third row
// of cells, 96 pixels high, where the bitmaps have 64. A colour offset of 0xFFFFFFF0 added to 28
// in 32 bits would wrap to 12 and seem to lie inside the stream. The names become part of the test
// names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ImageListRefusal,
    ::testing::Values(
        Corruption{"Empty", truncateTo(0)}, Corruption{"InSignature", truncateTo(1)},
        Corruption{"InOverlays", truncateTo(27)}, Corruption{"BeforeColour", truncateTo(28)},
        Corruption{"InColourHeader", truncateTo(kColour + 30)},
        Corruption{"InColourPixels", truncateTo(kColour + 54 + 1000)},
        Corruption{"BeforeMask", truncateTo(kMask)},
        Corruption{"InMaskPalette", truncateTo(kMask + 58)},
        Corruption{"LastByte", truncateTo(kEnd - 1)},
        Corruption{"Signature", [](QByteArray& b) { b[1] = 'X'; }},
        Corruption{"Version", setU16(2, 0x0100)}, Corruption{"CountAboveCapacity", setU16(4, 9)},
        Corruption{"ZeroCapacity", setU16(6, 0)}, Corruption{"HugeCapacity", setU16(6, 0xFFFF)},
        Corruption{"CapacityNeedingAnotherRow", setU16(6, 9)},
        Corruption{"ZeroCellWidth", setU16(10, 0)},
        Corruption{"HugeCellHeight", setU16(12, 0xFFFF)},
        Corruption{"NoMaskFlag", setU16(18, 0x00FE)},
        Corruption{"ColourMagic", [](QByteArray& b) { b[kColour] = 'X'; }},
        Corruption{"ColourOffsetOutside", setU32(kColour + 10, 0xFFFFFFF0)},
        Corruption{"ColourOffsetInsideHeaders", setU32(kColour + 10, 20)},
        Corruption{"ColourOffsetShifted", setU32(kColour + 10, 54 + 4)},
        Corruption{"ColourInfoSize", setU32(kColour + 14, 12)},
        Corruption{"ColourWidth", setU32(kColour + 18, 96)},
        Corruption{"ColourHeight", setU32(kColour + 22, 32)},
        Corruption{"ColourTopDown", setU32(kColour + 22, quint32(-64))},
        Corruption{"ColourZeroHeight", setU32(kColour + 22, 0)},
        Corruption{"ColourDepth", setU16(kColour + 28, 32)},
        Corruption{"ColourCompressed", setU32(kColour + 30, 1)},
        Corruption{"MaskMagic", [](QByteArray& b) { b[kMask + 1] = 'X'; }},
        Corruption{"MaskWidth", setU32(kMask + 18, 256)},
        Corruption{"MaskHeight", setU32(kMask + 22, 128)},
        Corruption{"MaskDepth", setU16(kMask + 28, 8)},
        Corruption{"MaskPaletteTooBig", setU32(kMask + 46, 256)},
        Corruption{"MaskOffsetOutside", setU32(kMask + 10, 0x7FFFFFFF)}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return info.param.name; });

}  // namespace
