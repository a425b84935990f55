// artwork-sheet [out.png]: draws every picture onto one contact sheet at twice its size, on the
// sidebar's grey, so the artwork can be looked at as a whole.
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

#include "Artwork.h"

namespace {

constexpr int kZoom = 2;
constexpr int kGap = 8;
constexpr int kWidth = 26 * (32 * kZoom + kGap) + kGap;

// The captions in sidebar order, one list per page.
const char* const kAtreides[] = {"Construction yard", "Windtrap",        "Refinery",
                                 "Barracks",          "Factory",         "Outpost",
                                 "Rocket turret",     "Gun turret",      "Hangar",
                                 "Landing pad",       "Starport",        "Palace",
                                 "Sand bike",         "Mongoose",        "Sonictank",
                                 "Minotaurus",        "Repair verhicle", "Scout",
                                 "Light infantry",    "Sniper",          "Kindjal infantry",
                                 "Engineer",          "Air drone",       "Advanced carryall",
                                 "Ornithopter"};
const char* const kHarkonnen[] = {"Construction yard",
                                  "Windtrap",
                                  "Refinery",
                                  "Barracks",
                                  "Factory",
                                  "Flame turret",
                                  "Gun turret",
                                  "Outpost",
                                  "Hangar",
                                  "Starport",
                                  "Helipad",
                                  "Palace",
                                  "Assault tank",
                                  "Buzzsaw",
                                  "Flame tank",
                                  "Inkvine catapult",
                                  "Missile tank",
                                  "Devastator",
                                  "Scout",
                                  "Light infantry",
                                  "Trooper",
                                  "Flame thrower infantry",
                                  "Engineer",
                                  "Air defense platform",
                                  "Advanced carryall",
                                  "Gunship"};
const char* const kOrdos[] = {"Construction yard",
                              "Windtrap",
                              "Refinery",
                              "Barracks",
                              "Gas turret",
                              "Popup turret",
                              "Factory",
                              "Outpost",
                              "Hangar",
                              "Starport",
                              "Palace",
                              "Dust scout",
                              "Laser tank",
                              "APC",
                              "Kobra",
                              "Deviator",
                              "Scout",
                              "Chemical trooper",
                              "AA trooper",
                              "Engineer",
                              "Mortar infantry",
                              "Saboteur",
                              "Eye in the sky",
                              "Advanced carryall",
                              "AA mine"};
const char* const kSubhouses[] = {"Warrior",     "Fedaykin",           "Projector",
                                  "Infiltrator", "Imperial sardaukar", "Imperial sardaukar elite",
                                  "Maker",       "NIAB tank",          "Contaminator",
                                  "Leech",       "(unknown)"};

void Zoomed(QPainter& p, int x, int y, const QImage& image) {
    p.drawImage(QRect(x, y, image.width() * kZoom, image.height() * kZoom), image);
}

template <std::size_t N>
int IconRow(QPainter& p, int y, artwork::Faction faction, const char* const (&captions)[N]) {
    int x = kGap;
    for (const char* caption : captions) {
        Zoomed(p, x, y, artwork::ItemIcon(faction, QString::fromLatin1(caption)));
        x += 32 * kZoom + kGap;
    }
    return y + 32 * kZoom + kGap;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "artwork-sheet.png";

    QImage sheet(kWidth, 1100, QImage::Format_ARGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    int y = kGap;
    y = IconRow(p, y, artwork::Faction::Atreides, kAtreides);
    y = IconRow(p, y, artwork::Faction::Harkonnen, kHarkonnen);
    y = IconRow(p, y, artwork::Faction::Ordos, kOrdos);
    y = IconRow(p, y, artwork::Faction::Subhouses, kSubhouses);
    const artwork::Faction pages[] = {artwork::Faction::Atreides, artwork::Faction::Harkonnen,
                                      artwork::Faction::Ordos, artwork::Faction::Subhouses};
    for (int i = 0; i < 4; ++i) {
        Zoomed(p, kGap + (i % 2) * (600 + kGap), y + (i / 2) * (48 + kGap),
               artwork::Banner(pages[i]));
    }
    y += 2 * (48 + kGap);
    for (int i = 0; i < 8; ++i) {
        Zoomed(p, kGap + i * (150 + kGap), y, artwork::Emblem(i));
    }
    y += 150 + kGap;
    Zoomed(p, kGap, y, artwork::AboutPicture());
    p.drawImage(800 + 2 * kGap, y, artwork::ProgramIcon(230));
    p.drawImage(1030 + 3 * kGap, y, artwork::ProgramIcon(64));
    p.drawImage(1094 + 4 * kGap, y, artwork::ProgramIcon(32));
    p.end();
    if (!sheet.copy(0, 0, kWidth, y + 230 + kGap).save(out)) {
        std::fprintf(stderr, "artwork-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
