/*
 * Packs images that are already decoded, together with a hash of the bytes they came from, into
 * one flat byte table, and looks them up there later. write produces the table, use records where
 * one lies in memory, and find walks it from the first entry, comparing kind, source size and
 * hash. readEntry is the counterpart of write, so the order and size of the fields must change in
 * both together. A list that is found holds images pointing into the table's own bytes.
 */
#include "controls/DecodedPictures.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace controls::decoded {

namespace {

// "KRVNDEC1", the entry count; then each entry: kind, source size, source hash (two words),
// the list's cell width, cell height, capacity and growth, the image count; then each image:
// width, height, bytes per line, QImage format, its pixels. All words 32-bit little-endian,
// pixels on 4-byte boundaries as QImage wants its lines.
constexpr char kMagic[8] = {'K', 'R', 'V', 'N', 'D', 'E', 'C', '1'};

// A 64-bit hash of the bytes, eight at a time: it tells the table's sources apart, and a
// source the table was not made from from all of them.
quint64 hashOf(QByteArrayView bytes) {
    // The length goes into the seed because the tail is padded with zeros: without it, a short
    // source and the same source with one more zero byte could hash alike.
    quint64 h = 0x9E3779B97F4A7C15ULL ^ quint64(bytes.size());
    const auto mix = [&h](quint64 word) {
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    };
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        mix(qFromLittleEndian<quint64>(p));
    }
    // Holds the last 0 to 7 bytes: of eleven, eight go through the loop and three land here.
    // Converting from little-endian gives the same hash on a host of either byte order.
    quint64 tail = 0;
    std::memcpy(&tail, p, size_t(left));
    mix(qFromLittleEndian(tail));
    h ^= h >> 29;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 32);
}

void put(QByteArray& out, quint32 word) {
    uchar bytes[4];
    qToLittleEndian(word, bytes);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// Checks the bytes left before each step; a failed read leaves the position as it was. A copy of a
// Reader marks a place to come back to, which find relies on.
class Reader {
  public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
    bool word(quint32& w) {
        if (bytes_.size() - pos_ < 4) {
            return false;
        }
        w = qFromLittleEndian<quint32>(bytes_.data() + pos_);
        pos_ += 4;
        return true;
    }
    const uchar* take(qint64 n) {
        if (n < 0 || bytes_.size() - pos_ < n) {
            return nullptr;
        }
        const auto* at = reinterpret_cast<const uchar*>(bytes_.data() + pos_);
        pos_ += n;
        return at;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }

  private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

QByteArrayView table;

// Reads the entry at the reader; its images when withImages, else only skips them.
bool readEntry(Reader& in, Kind& kind, quint32& size, quint64& hash, TImageList* list) {
    quint32 k = 0, lo = 0, hi = 0, cellWidth = 0, cellHeight = 0, capacity = 0, growth = 0,
            count = 0;
    if (!in.word(k) || !in.word(size) || !in.word(lo) || !in.word(hi) || !in.word(cellWidth) ||
        !in.word(cellHeight) || !in.word(capacity) || !in.word(growth) || !in.word(count)) {
        return false;
    }
    kind = Kind(k);
    hash = quint64(hi) << 32 | lo;
    if (list) {
        list->cellWidth = int(cellWidth);
        list->cellHeight = int(cellHeight);
        list->capacity = int(capacity);
        list->growth = int(growth);
        list->images.clear();
    }
    for (quint32 i = 0; i < count; ++i) {
        quint32 width = 0, height = 0, bytesPerLine = 0, format = 0;
        // The caps keep width and height within int and the pixel size below 2^48, well inside
        // qint64. Line lengths in multiples of four keep the words after the pixels aligned.
        if (!in.word(width) || !in.word(height) || !in.word(bytesPerLine) || !in.word(format) ||
            width > 0x10000 || height > 0x10000 || bytesPerLine % 4 != 0 ||
            format >= QImage::NImageFormats) {
            return false;
        }
        const uchar* pixels = in.take(qint64(bytesPerLine) * height);
        if (!pixels) {
            return false;
        }
        if (list) {
            // This constructor takes const pixels without copying them; Qt detaches the image
            // before changing it, so the table is not written to.
            list->images.append(QImage(pixels, int(width), int(height), qsizetype(bytesPerLine),
                                       QImage::Format(format)));
        }
    }
    return true;
}

}  // namespace

QByteArray write(const QList<Entry>& entries) {
    QByteArray out(kMagic, sizeof kMagic);
    put(out, quint32(entries.size()));
    for (const Entry& e : entries) {
        const quint64 hash = hashOf(e.source);
        put(out, quint32(e.kind));
        put(out, quint32(e.source.size()));
        put(out, quint32(hash));
        put(out, quint32(hash >> 32));
        put(out, quint32(e.list.cellWidth));
        put(out, quint32(e.list.cellHeight));
        put(out, quint32(e.list.capacity));
        put(out, quint32(e.list.growth));
        put(out, quint32(e.list.images.size()));
        for (const QImage& image : e.list.images) {
            if (image.colorCount() > 0) {
                throw std::invalid_argument("an image with a colour table");
            }
            put(out, quint32(image.width()));
            put(out, quint32(image.height()));
            put(out, quint32(image.bytesPerLine()));
            put(out, quint32(image.format()));
            for (int y = 0; y < image.height(); ++y) {
                // Whole lines go out, padding included, since readEntry steps over bytesPerLine
                // times height. In a table with one picture the pixels start at byte 12 + 36 + 16
                // = 64.
                out.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                           image.bytesPerLine());
            }
        }
    }
    return out;
}

void use(QByteArrayView bytes) {
    table = bytes;
}

std::optional<TImageList> find(Kind kind, QByteArrayView source) {
    // QImage reads its lines as 32-bit words.
    if (table.size() < qsizetype(sizeof kMagic) ||
        std::memcmp(table.data(), kMagic, sizeof kMagic) != 0 ||
        reinterpret_cast<quintptr>(table.data()) % 4 != 0) {
        return std::nullopt;
    }
    Reader in(table.sliced(sizeof kMagic));
    quint32 count = 0;
    if (!in.word(count)) {
        return std::nullopt;
    }
    // Filled at the first entry of the same kind and size, so a source that matches none is never
    // hashed.
    std::optional<quint64> sourceHash;
    for (quint32 i = 0; i < count; ++i) {
        Kind k{};
        quint32 size = 0;
        quint64 hash = 0;
        // Keeps the entry's start: the scan below moves in past the whole entry, and a match is
        // read again from here.
        Reader at = in;
        if (!readEntry(in, k, size, hash, nullptr)) {
            // Without a readable entry the start of the next one is unknown, so the search ends; a
            // match before the damage has already been returned.
            return std::nullopt;
        }
        if (k != kind || size != quint64(source.size())) {
            continue;
        }
        if (!sourceHash) {
            sourceHash = hashOf(source);
        }
        if (hash == *sourceHash) {
            TImageList list;
            readEntry(at, k, size, hash, &list);
            return list;
        }
    }
    return std::nullopt;
}

}  // namespace controls::decoded
