#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <stdexcept>
#include <string>
#include <vector>

#include "Artwork.h"
#include "Palette.h"
#include "rules/Rules.h"

namespace artwork {

namespace {

// How each faction's page head is drawn, in the order of rules::Factions(), whose row gives the
// name; a new page adds its row here.
struct FactionLook {
    int house;  // the house whose colours the banner wears; -1 for the subhouses' page
    std::vector<int> emblems;  // by emblem()'s numbers: the house's own, or the five subhouses'
};

const FactionLook kFactionLooks[] = {
    {0, {0}},
    {1, {1}},
    {2, {2}},
    {-1, {3, 4, 5, 6, 7}},
};

const FactionLook& lookOf(int faction) {
    const std::span<const rules::Faction> factions = rules::Factions();
    // A page without its drawing, or a drawing without its page, would shift every banner.
    if (std::size(kFactionLooks) != factions.size()) {
        throw std::logic_error("the artwork draws another number of factions than there are");
    }
    if (faction < 0 || std::size_t(faction) >= factions.size()) {
        throw std::out_of_range("no faction " + std::to_string(faction));
    }
    return kFactionLooks[faction];
}

// The subhouses' page wears the sand of the desert they share.
Palette bannerPalette(int house) {
    if (house >= 0) {
        return housePalette(house);
    }
    return {{200, 160, 95}, {240, 210, 150}, {95, 70, 35}, {240, 210, 150}, {30, 22, 12}};
}

void backdrop(QPainter& p, const Palette& pal) {
    // The gradient runs from the dark colour at the left through the ground colour at x = 165 to
    // black at the right edge.
    QLinearGradient g(0, 0, 300, 0);
    g.setColorAt(0.0, pal.dark);
    g.setColorAt(0.55, pal.ground);
    g.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(QRect(0, 0, 300, 24), g);
    p.fillRect(QRect(0, 22, 300, 2), pal.main);
    p.fillRect(QRect(0, 0, 300, 1), pal.main.darker(150));
}

// A row of small diamonds after the name: the house colour, or one per subhouse.
void diamonds(QPainter& p, int house, qreal left) {
    for (int i = 0; i < 5; ++i) {
        // On the shared page i = 0 to 4 picks houses 3 to 7, one diamond each; otherwise all five
        // use the same palette.
        const Palette pal = housePalette(house >= 0 ? house : 3 + i);
        const qreal x = left + i * 14;
        const QPolygonF diamond(
            {QPointF(x, 11), QPointF(x + 5, 6), QPointF(x + 10, 11), QPointF(x + 5, 16)});
        p.setPen(QPen(QColor(0, 0, 0), 0.8));
        // A single house alternates its main and accent colours. On the shared page every diamond
        // keeps its main colour, since there it tells the houses apart.
        p.setBrush(house >= 0 && i % 2 == 1 ? pal.accent : pal.main);
        p.drawPolygon(diamond);
    }
}

}  // namespace

QImage banner(int faction) {
    const FactionLook& look = lookOf(faction);
    const Palette pal = bannerPalette(look.house);
    QImage image(300, 24, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    backdrop(p, pal);
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    p.setFont(font);
    const std::string_view named = rules::Factions()[std::size_t(faction)].name;
    const QString name = QString::fromLatin1(named.data(), qsizetype(named.size())).toUpper();
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRectF(11, 1, 200, 21), Qt::AlignLeft | Qt::AlignVCenter, name);
    p.setPen(pal.light);
    p.drawText(QRectF(10, 0, 200, 21), Qt::AlignLeft | Qt::AlignVCenter, name);
    const qreal textEnd = 10 + p.fontMetrics().horizontalAdvance(name);
    diamonds(p, look.house, textEnd + 14);
    return image;
}

std::span<const int> emblems(int faction) {
    return lookOf(faction).emblems;
}

}  // namespace artwork
