// artwork-sheet [out.png]: draws every picture onto one contact sheet at twice its size, on the
// sidebar's grey, so the artwork can be looked at as a whole.
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

#include "Artwork.h"
#include "Sidebars.h"
#include "rules/Rules.h"

namespace {

constexpr int kZoom = 2;
constexpr int kGap = 8;
// Room for 26 zoomed icons, the longest sidebar row (the second page's 12 + 6 + 5 + 3): 26 * (64 +
// 8) + 8 = 1880 pixels. A longer row would run off the right edge.
constexpr int kWidth = 26 * (32 * kZoom + kGap) + kGap;

// The painter has no smoothing hint set, so each source pixel becomes a plain 2 x 2 block.
void zoomed(QPainter& p, int x, int y, const QImage& image) {
    p.drawImage(QRect(x, y, image.width() * kZoom, image.height() * kZoom), image);
}

// One row of a sidebar's icons, in sidebar order.
int iconRow(QPainter& p, int y, const formgen::SidebarPage& page) {
    int x = kGap;
    for (const formgen::SidebarGroup& group : page.groups) {
        for (const formgen::SidebarItem& item : group.items) {
            zoomed(p, x, y, formgen::icon(item));
            x += 32 * kZoom + kGap;
        }
    }
    // The top of the next row, so that main can stack the pages: 8 gives 80, then 152.
    return y + 32 * kZoom + kGap;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is built, which picks its platform then. An
    // empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "artwork-sheet.png";

    // The height is a generous guess; with four pages the content ends at 804, and the rest is cut
    // off when saving.
    QImage sheet(kWidth, 1100, QImage::Format_ARGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    int y = kGap;
    for (const formgen::SidebarPage& page : formgen::sidebars()) {
        y = iconRow(p, y, page);
    }
    const int factions = int(rules::Factions().size());
    for (int i = 0; i < factions; ++i) {
        zoomed(p, kGap + (i % 2) * (600 + kGap), y + (i / 2) * (48 + kGap), artwork::banner(i));
    }
    // Rounded up so that an odd last banner keeps its row: four factions take 2 rows, five take 3.
    y += (factions + 1) / 2 * (48 + kGap);
    for (int i = 0; i < 8; ++i) {
        zoomed(p, kGap + i * (150 + kGap), y, artwork::emblem(i));
    }
    y += 150 + kGap;
    zoomed(p, kGap, y, artwork::aboutPicture());
    p.drawImage(800 + 2 * kGap, y, artwork::programIcon(230));
    p.drawImage(1030 + 3 * kGap, y, artwork::programIcon(64));
    p.drawImage(1094 + 4 * kGap, y, artwork::programIcon(32));
    p.end();
    if (!sheet.copy(0, 0, kWidth, y + 230 + kGap).save(out)) {
        std::fprintf(stderr, "artwork-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
