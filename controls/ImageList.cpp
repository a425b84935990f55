/*
 * Turns the stored form of an image list into separate ARGB images and back. ImageList_Read runs
 * one Cursor through readHeader and then readBitmap twice, colour before mask, and cellImage joins
 * the two for each image; ImageList_Write goes the other way, with paintCells filling both pixel
 * arrays before a Sink appends anything. Both directions take the cell grid from kColumns, rowsFor
 * and rowStride, so a change there changes the format. ImageList_GetIcon and ImageList_ReplaceIcon
 * work on a list in memory.
 */
#include "controls/ImageList.h"

#include <QtEndian>

#include <algorithm>

namespace controls {

namespace {

constexpr quint16 kVersion = 0x0101;
constexpr int kColumns = 4;  // cells per bitmap row
constexpr int kMaxCell = 256;
constexpr int kMaxCount = 0xFFFF;
constexpr quint16 kFlagMask = 0x0001;
// Device-dependent colour with a mask: what the stored layouts carry.
constexpr quint16 kFlags = 0x00FF;
constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kInfoHeaderSize = 40;
constexpr qint64 kMaskPaletteSize = 2 * 4;

// A bounded little-endian reader: every read checks the remaining bytes first.
class Cursor {
  public:
    explicit Cursor(QByteArrayView bytes) : bytes_(bytes) {}

    qint64 pos() const { return pos_; }
    qint64 remaining() const { return bytes_.size() - pos_; }
    // Does no check of its own: offset has to lie within the bytes, as take and readBitmap make
    // sure before calling.
    const uchar* at(qint64 offset) const {
        return reinterpret_cast<const uchar*>(bytes_.data()) + offset;
    }

    bool u16(quint16& v) { return take(v); }
    bool u32(quint32& v) { return take(v); }
    bool s16(qint16& v) { return take(v); }
    bool s32(qint32& v) { return take(v); }
    bool skip(qint64 n) {
        if (n < 0 || n > remaining()) {
            return false;
        }
        pos_ += n;
        return true;
    }

  private:
    template <typename T>
    bool take(T& v) {
        if (remaining() < qint64(sizeof(T))) {
            return false;
        }
        v = qFromLittleEndian<T>(at(pos_));
        pos_ += sizeof(T);
        return true;
    }

    QByteArrayView bytes_;
    qint64 pos_ = 0;
};

class Sink {
  public:
    explicit Sink(QByteArray& out) : out_(out) {}
    void u16(quint16 v) { put(v); }
    void u32(quint32 v) { put(v); }
    void s16(qint16 v) { put(v); }
    void s32(qint32 v) { put(v); }
    void bytes(const char* data, qsizetype n) { out_.append(data, n); }

  private:
    template <typename T>
    void put(T v) {
        uchar buf[sizeof(T)];
        qToLittleEndian(v, buf);
        out_.append(reinterpret_cast<const char*>(buf), sizeof(T));
    }
    QByteArray& out_;
};

// Rounds a row up to whole 32-bit words, as bitmap files store them: 36 mask pixels fit in 5 bytes
// but take (36 + 31) / 32 = 2 words, 8 bytes.
qint64 rowStride(qint64 width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// Rounds up, so a capacity of 5 gives (5 + 3) / 4 = 2 rows. The bitmaps have cells for the whole
// capacity, not just for the images in use.
int rowsFor(int capacity) {
    return (capacity + kColumns - 1) / kColumns;
}

// Where a bitmap file's pixels lie in the stream, once its headers have been checked.
struct Pixels {
    const uchar* data = nullptr;
    qint64 stride = 0;
    int height = 0;
    // Row y from the top: the file stores rows bottom-up.
    const uchar* row(int y) const { return data + (height - 1 - y) * stride; }
};

// Checks one bitmap file at the cursor against the dimensions the image-list header implies
// and moves the cursor past its pixels. The file header's size field is not checked: the
// stored streams hold the header size there, not the file size.
std::optional<Pixels> readBitmap(Cursor& in, qint64 width, qint64 height, int bitCount) {
    const qint64 start = in.pos();
    quint16 magic = 0, planes = 0, depth = 0;
    quint32 fileSize = 0, reserved = 0, offBits = 0, infoSize = 0, compression = 0;
    qint32 w = 0, h = 0;
    quint32 sizeImage = 0, xppm = 0, yppm = 0, clrUsed = 0, clrImportant = 0;
    if (!in.u16(magic) || !in.u32(fileSize) || !in.u32(reserved) || !in.u32(offBits) ||
        !in.u32(infoSize) || !in.s32(w) || !in.s32(h) || !in.u16(planes) || !in.u16(depth) ||
        !in.u32(compression) || !in.u32(sizeImage) || !in.u32(xppm) || !in.u32(yppm) ||
        !in.u32(clrUsed) || !in.u32(clrImportant)) {
        return std::nullopt;
    }
    const bool paletted = bitCount == 1;
    // The expected height is positive, so a top-down bitmap, which stores a negative one, is
    // refused here and Pixels::row can count on bottom-up rows.
    if (magic != 0x4D42 || infoSize != kInfoHeaderSize || w != width || h != height ||
        planes != 1 || depth != bitCount || compression != 0 || (paletted && clrUsed > 2) ||
        (!paletted && clrUsed != 0)) {
        return std::nullopt;
    }
    const qint64 minOffset = kFileHeaderSize + kInfoHeaderSize + (paletted ? kMaskPaletteSize : 0);
    // offBits counts from the bitmap's own first byte, so the bytes already read are added back to
    // get the room from there to the end of the input.
    const qint64 available = in.remaining() + (in.pos() - start);
    const qint64 stride = rowStride(width, bitCount);
    if (offBits < minOffset || offBits > available || stride * height > available - offBits) {
        return std::nullopt;
    }
    // The check above covers both skips. With offBits at its minimum, 54 or 62, this one moves 0
    // bytes for the colour bitmap and 8 for the mask, stepping over a palette that is not read.
    in.skip(offBits - (in.pos() - start));
    Pixels px{in.at(in.pos()), stride, int(height)};
    in.skip(stride * height);
    return px;
}

struct Header {
    quint16 count = 0, capacity = 0, growth = 0, cellWidth = 0, cellHeight = 0;
};

std::optional<Header> readHeader(Cursor& in) {
    quint16 magic = 0, version = 0, flags = 0;
    // Background and overlay indices are read just to get past them: a TImageList has no place for
    // them, and ImageList_Write puts in fixed values.
    quint32 background = 0;
    qint16 overlay = 0;
    Header h;
    if (!in.u16(magic) || !in.u16(version) || !in.u16(h.count) || !in.u16(h.capacity) ||
        !in.u16(h.growth) || !in.u16(h.cellWidth) || !in.u16(h.cellHeight) || !in.u32(background) ||
        !in.u16(flags)) {
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        if (!in.s16(overlay)) {
            return std::nullopt;
        }
    }
    const bool cellOk = h.cellWidth >= 1 && h.cellWidth <= kMaxCell && h.cellHeight >= 1 &&
                        h.cellHeight <= kMaxCell;
    // A count within the capacity keeps cellImage inside the bitmaps, whose rows are reckoned from
    // the capacity; a capacity of 0 would leave them without rows.
    if (magic != 0x4C49 || version != kVersion || !cellOk || h.capacity == 0 ||
        h.count > h.capacity || (flags & kFlagMask) == 0) {
        return std::nullopt;
    }
    return h;
}

QImage cellImage(const Pixels& colour, const Pixels& mask, int cell, int cw, int ch) {
    QImage image(cw, ch, QImage::Format_ARGB32);
    // Cell 5 in a list of 32 x 32 cells is column 1 of row 1, so it starts at x 32, y 32.
    const int x0 = (cell % kColumns) * cw;
    const int y0 = (cell / kColumns) * ch;
    for (int y = 0; y < ch; ++y) {
        const uchar* c = colour.row(y0 + y);
        const uchar* m = mask.row(y0 + y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < cw; ++x) {
            const int bx = x0 + x;
            // The leftmost pixel is the high bit: bx 10 is in byte 1, under 0x80 >> 2 = 0x20.
            const bool transparent = (m[bx / 8] & (0x80 >> (bx % 8))) != 0;
            const uchar* p = c + bx * 3;  // stored blue, green, red
            out[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(p[2], p[1], p[0]);
        }
    }
    return image;
}

// A pixel counts as transparent below half opacity: the mask has only on and off.
bool isTransparent(QRgb pixel) {
    // Alpha 128 to 254 is stored as opaque, so it comes back as 255 when the list is read again.
    return qAlpha(pixel) < 128;
}

void writeBitmapHeaders(Sink& out, qint32 width, qint32 height, int bitCount) {
    const bool paletted = bitCount == 1;
    // The stored streams hold the header size in the file-size field; we write the same.
    const quint32 headers =
        quint32(kFileHeaderSize + kInfoHeaderSize + (paletted ? kMaskPaletteSize : 0));
    out.u16(0x4D42);
    out.u32(headers);
    out.u32(0);
    // Here the same number is the offset of the pixels, which follow the headers directly.
    out.u32(headers);
    out.u32(kInfoHeaderSize);
    out.s32(width);
    out.s32(height);
    out.u16(1);
    out.u16(quint16(bitCount));
    out.u32(0);
    out.u32(quint32(rowStride(width, bitCount) * height));
    out.u32(0);
    out.u32(0);
    out.u32(paletted ? 2 : 0);
    out.u32(paletted ? 2 : 0);
    if (paletted) {
        static const char palette[] = {0, 0, 0, 0, char(0xFF), char(0xFF), char(0xFF), 0};
        out.bytes(palette, sizeof palette);
    }
}

// Fills the colour and mask pixel arrays (both bottom-up) from the images.
void paintCells(const TImageList& list, int height, QByteArray& colour, QByteArray& mask) {
    const int width = list.cellWidth * kColumns;
    const qint64 cStride = rowStride(width, 24);
    const qint64 mStride = rowStride(width, 1);
    for (int i = 0; i < list.images.size(); ++i) {
        const QImage image = list.images[i].convertToFormat(QImage::Format_ARGB32);
        const int x0 = (i % kColumns) * list.cellWidth;
        const int y0 = (i / kColumns) * list.cellHeight;
        for (int y = 0; y < list.cellHeight && y < image.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            char* c = colour.data() + (height - 1 - (y0 + y)) * cStride;
            char* m = mask.data() + (height - 1 - (y0 + y)) * mStride;
            for (int x = 0; x < list.cellWidth && x < image.width(); ++x) {
                const int bx = x0 + x;
                if (isTransparent(in[x])) {
                    // Or-ed in because pixels share bytes, across cells too: with 20-pixel cells,
                    // cell 0 ends at bx 19 and cell 1 begins at bx 20, both in byte 2.
                    m[bx / 8] = char(uchar(m[bx / 8]) | (0x80 >> (bx % 8)));
                    continue;  // colour stays black
                }
                c[bx * 3] = char(qBlue(in[x]));
                c[bx * 3 + 1] = char(qGreen(in[x]));
                c[bx * 3 + 2] = char(qRed(in[x]));
            }
        }
    }
}

}  // namespace

std::optional<TImageList> ImageList_Read(QByteArrayView bytes, qsizetype* consumed) {
    Cursor in(bytes);
    const std::optional<Header> h = readHeader(in);
    if (!h) {
        return std::nullopt;
    }
    // The expected size follows from the header alone: capacity 5 with 32 x 32 cells means two
    // bitmaps of 128 x 64.
    const qint64 width = qint64(h->cellWidth) * kColumns;
    const qint64 height = qint64(rowsFor(h->capacity)) * h->cellHeight;
    const std::optional<Pixels> colour = readBitmap(in, width, height, 24);
    if (!colour) {
        return std::nullopt;
    }
    const std::optional<Pixels> mask = readBitmap(in, width, height, 1);
    if (!mask) {
        return std::nullopt;
    }
    // Both bitmaps are in the bytes now, so the images below are bounded by the input size.
    TImageList list;
    list.cellWidth = h->cellWidth;
    list.cellHeight = h->cellHeight;
    list.capacity = h->capacity;
    list.growth = h->growth;
    list.images.reserve(h->count);
    for (int i = 0; i < h->count; ++i) {
        list.images.append(cellImage(*colour, *mask, i, h->cellWidth, h->cellHeight));
    }
    if (consumed) {
        *consumed = in.pos();
    }
    return list;
}

bool ImageList_Write(const TImageList& list, QByteArray& out) {
    const int count = int(list.images.size());
    // readHeader refuses a capacity that is 0 or below the count, so the stored value is raised
    // here; list keeps its own.
    const int capacity = std::max({list.capacity, count, 1});
    const bool cellOk = list.cellWidth >= 1 && list.cellWidth <= kMaxCell && list.cellHeight >= 1 &&
                        list.cellHeight <= kMaxCell;
    // Checked before anything is appended, which leaves out unchanged on failure. As capacity is
    // at least count, its limit covers both.
    if (!cellOk || capacity > kMaxCount || list.growth < 0 || list.growth > kMaxCount) {
        return false;
    }
    const int width = list.cellWidth * kColumns;
    const int height = rowsFor(capacity) * list.cellHeight;
    QByteArray colour(rowStride(width, 24) * height, '\0');
    QByteArray mask(rowStride(width, 1) * height, '\0');
    paintCells(list, height, colour, mask);

    Sink s(out);
    s.u16(0x4C49);  // "IL"
    s.u16(kVersion);
    s.u16(quint16(count));
    s.u16(quint16(capacity));
    s.u16(quint16(list.growth));
    s.u16(quint16(list.cellWidth));
    s.u16(quint16(list.cellHeight));
    s.u32(0xFFFFFFFF);
    s.u16(kFlags);
    for (int i = 0; i < 4; ++i) {
        s.s16(-1);
    }
    writeBitmapHeaders(s, width, height, 24);
    s.bytes(colour.constData(), colour.size());
    writeBitmapHeaders(s, width, height, 1);
    s.bytes(mask.constData(), mask.size());
    return true;
}

QImage ImageList_GetIcon(const TImageList& list, int index) {
    if (index < 0 || index >= list.images.size()) {
        return {};
    }
    // A deep copy, so the icon has its own pixels even when the list's image is a view of memory
    // held elsewhere.
    return list.images[index].copy();
}

int ImageList_ReplaceIcon(TImageList& list, int index, const QImage& icon) {
    if (icon.isNull() || index < -1 || index >= list.images.size()) {
        return -1;
    }
    QImage cell = icon.convertToFormat(QImage::Format_ARGB32);
    if (cell.width() != list.cellWidth || cell.height() != list.cellHeight) {
        cell = cell.scaled(list.cellWidth, list.cellHeight, Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    }
    if (index >= 0) {
        list.images[index] = cell;
        return index;
    }
    // The step of at least 1 lets the loop end when growth is 0. With 4 images, capacity 4 and
    // growth 4, it goes to 8 in one step.
    while (list.images.size() >= list.capacity) {
        list.capacity += std::max(list.growth, 1);
    }
    list.images.append(cell);
    return int(list.images.size()) - 1;
}

}  // namespace controls
