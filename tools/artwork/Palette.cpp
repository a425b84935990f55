#include "Palette.h"

#include <array>

namespace artwork {

namespace {

// Atreides blue with green, Harkonnen red with gold, Ordos green with yellow; the subhouses
// take hues the great houses leave free, so no two houses share a rim colour.
const std::array<Palette, kHouseCount> kHouses = {{
    {{45, 110, 215}, {130, 180, 245}, {20, 50, 115}, {80, 190, 100}, {14, 24, 46}},
    {{205, 38, 32}, {250, 115, 90}, {100, 14, 12}, {235, 175, 50}, {42, 10, 10}},
    {{55, 165, 60}, {140, 220, 110}, {20, 80, 25}, {240, 210, 40}, {14, 36, 14}},
    {{205, 150, 85}, {245, 210, 145}, {115, 75, 35}, {80, 150, 240}, {40, 28, 14}},
    {{35, 175, 185}, {135, 230, 235}, {12, 80, 90}, {215, 215, 225}, {8, 34, 38}},
    {{150, 150, 168}, {220, 220, 232}, {65, 65, 78}, {225, 185, 60}, {26, 26, 32}},
    {{235, 130, 30}, {255, 200, 115}, {120, 60, 10}, {165, 110, 235}, {42, 24, 8}},
    {{175, 65, 165}, {230, 145, 220}, {85, 25, 80}, {150, 215, 60}, {36, 12, 34}},
}};

}  // namespace

Palette housePalette(int house) {
    if (house < 0 || house >= kHouseCount) {
        return neutralPalette();
    }
    return kHouses[static_cast<std::size_t>(house)];
}

Palette neutralPalette() {
    return {{150, 150, 150}, {205, 205, 205}, {80, 80, 80}, {190, 190, 190}, {30, 30, 30}};
}

QColor metal() {
    return {200, 200, 190};
}
QColor outline() {
    return {8, 8, 10};
}
QColor flameOuter() {
    return {245, 110, 20};
}
QColor flameInner() {
    return {255, 235, 120};
}

}  // namespace artwork
