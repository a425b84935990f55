// Distinctive generated icons for the image-list and items-model tests.
#pragma once

#include "controls/ImageList.h"

#include <QImage>

using controls::ImageList_Write;
using controls::TImageList;

namespace testicons {

// A 32 x 32 icon that differs from every other seed's in colour and in where its transparent
// pixels are. Transparent pixels are transparent black and the rest fully opaque, which is
// exactly what a mask can carry, so a stored icon reads back equal to it.
inline QImage icon(int seed, int size = 32) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool hole = (x * 3 + y + seed) % 7 == 0 || (x == seed % size && y < 4);
            image.setPixel(x, y,
                           hole ? qRgba(0, 0, 0, 0)
                                : qRgb((x * 8 + seed * 37) % 256, (y * 8 + seed * 11) % 256,
                                       (seed * 53 + x * y) % 256));
        }
    }
    return image;
}

// An image list of `count` generated icons (seeds 0 ...) with the given capacity.
inline TImageList list(int count, int capacity) {
    TImageList l;
    l.capacity = capacity;
    for (int i = 0; i < count; ++i) {
        l.images.append(icon(i));
    }
    return l;
}

inline QByteArray stream(int count, int capacity) {
    QByteArray out;
    ImageList_Write(list(count, capacity), out);
    return out;
}

}  // namespace testicons
