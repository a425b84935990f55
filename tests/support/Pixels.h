// What differs between two grabs of one widget, for tests of what a change draws.
#pragma once

#include <QImage>
#include <QRegion>

namespace test {

// The pixels that differ between two images of one size.
inline QRegion changedPixels(const QImage& a, const QImage& b) {
    QRegion region;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                region += QRect(x, y, 1, 1);
            }
        }
    }
    return region;
}

}  // namespace test
