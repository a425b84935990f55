// Image lists and their stream form: the "IL" header followed by a 24-bit colour bitmap and a
// 1-bit mask bitmap, both Windows bitmap files, holding the images in cells four to a row.
//
//   offset  0  "IL", version 0x0101, image count, capacity, growth, cell width, cell height
//   offset 14  background colour (0xFFFFFFFF: none), flags (0x00FF: with mask)
//   offset 20  four overlay indices, -1 each
//   offset 28  colour bitmap file, then mask bitmap file
//
// All numbers are little-endian. Image i lives in cell i, cells left to right, rows from the
// top; a mask bit of 1 marks a transparent pixel.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>

#include <optional>

namespace controls {

struct TImageList {
    int cellWidth = 32;
    int cellHeight = 32;
    // Room for images before the list has to grow; kept apart from images.size() because the
    // stream stores it and a read list must write the same value back.
    int capacity = 4;
    int growth = 4;
    // Each image is cellWidth x cellHeight, Format_ARGB32, transparent where the mask says so.
    QList<QImage> images;

    // Removes every image; the capacity stays, as it does for the platform's image lists.
    void clear() { images.clear(); }
};

// Reads one image list from the start of bytes. Fails (nullopt) on anything malformed, without
// reading outside bytes and without allocating more than the bytes can justify. On success
// *consumed, when given, is the number of bytes the list took; bytes after it are not looked at.
std::optional<TImageList> ImageList_Read(QByteArrayView bytes, qsizetype* consumed = nullptr);

// Appends the stream form of list to out. Fails (false, out unchanged) when the list cannot be
// stored: a cell size outside 1..256 or more images than the 16-bit count holds.
bool ImageList_Write(const TImageList& list, QByteArray& out);

// The image at index as a new image; a null image when there is none.
QImage ImageList_GetIcon(const TImageList& list, int index);

// Replaces the image at index with icon, or appends it when index is -1, growing the capacity
// by the growth step when the list is full. The icon is scaled to the cell size. Returns the
// image's index, or -1 when icon is null or index names no image.
int ImageList_ReplaceIcon(TImageList& list, int index, const QImage& icon);

}  // namespace controls
