// The colours of each house: the three great houses and the five subhouses.
#pragma once

#include <QColor>

namespace artwork {

struct Palette {
    QColor main;    // the house colour, for hulls, walls and clothes
    QColor light;   // highlights
    QColor dark;    // shadows and outlines inside the shape
    QColor accent;  // a second colour for trims, flags and markings
    QColor ground;  // the dark tint of the icon's background tile
};

// House numbers follow the emblems: 0 Atreides, 1 Harkonnen, 2 Ordos, 3 Fremen, 4 Ix,
// 5 sardaukar, 6 Guild, 7 Tleilaxu.
inline constexpr int kHouseCount = 8;
Palette housePalette(int house);
// Greys for what belongs to no house, such as the fallback icon.
Palette neutralPalette();

// Colours every house shares.
QColor metal();
QColor outline();
QColor flameOuter();
QColor flameInner();

}  // namespace artwork
