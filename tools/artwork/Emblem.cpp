/*
 * Paints a house's emblem: the shield first, then one symbol over it. The index selects both the
 * palette and the drawing function, so the table of symbols has to keep the order of the house
 * numbers. The symbol functions share one signature and build their shapes from paths, mostly
 * through two small helpers that set pen and brush. As those settings stay on the painter, a
 * function that strokes an open path has to clear the brush first.
 */
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>

#include "Artwork.h"
#include "Palette.h"

// Each emblem is drawn on a 100 x 100 grid and scaled down to 75 x 75: a round shield in the
// house colour with one bold symbol.
namespace artwork {

namespace {

// The outline is 2 grid units wide, which the scale in emblem() turns into 1.5 pixels. The brush
// stays set afterwards, so a later open path would be filled with this colour unless it is
// cleared.
void fill(QPainter& p, const QPainterPath& path, const QColor& colour) {
    p.setPen(QPen(QColor(0, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(path);
}

void line(QPainter& p, const QPointF& a, const QPointF& b, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void shield(QPainter& p, const Palette& pal) {
    // The gradient's centre lies up and to the left of the shield's, which makes the light seem to
    // come from there. Beyond its radius of 60 the last colour continues, so the far rim is
    // plainly dark.
    QRadialGradient g(QPointF(40, 35), 60);
    g.setColorAt(0.0, pal.main);
    g.setColorAt(1.0, pal.dark);
    p.setPen(QPen(pal.light, 3.0));
    p.setBrush(g);
    // Radius 46 plus half the 3-unit pen reaches 47.5, just inside the 50 units available on each
    // side.
    p.drawEllipse(QPointF(50, 50), 46, 46);
    p.setPen(QPen(pal.ground, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 41, 41);
}

void hawk(QPainter& p, const Palette& pal) {
    // One closed outline: from the neck along the left wing, round the tail and back along the
    // right wing. The halves mirror each other about x = 50, so a change to a point at x needs the
    // same change at 100 - x, as with 12 and 88 for the wing tips.
    QPainterPath bird;
    bird.moveTo(50, 28);
    bird.cubicTo(40, 22, 24, 20, 12, 30);  // left wing's leading edge
    bird.cubicTo(22, 34, 28, 40, 34, 48);
    bird.cubicTo(38, 50, 42, 52, 44, 56);
    bird.lineTo(38, 78);  // tail
    bird.lineTo(50, 72);
    bird.lineTo(62, 78);
    bird.lineTo(56, 56);
    bird.cubicTo(58, 52, 62, 50, 66, 48);
    bird.cubicTo(72, 40, 78, 34, 88, 30);
    bird.cubicTo(76, 20, 60, 22, 50, 28);
    fill(p, bird, pal.light);
    QPainterPath head;
    head.addEllipse(QPointF(50, 27), 6, 6);
    fill(p, head, pal.accent);
    line(p, QPointF(50, 33), QPointF(50, 36), QColor(0, 0, 0), 2.5);
}

void ram(QPainter& p, const Palette& pal) {
    // Two curled horns around a long face.
    p.setBrush(Qt::NoBrush);
    // The factor mirrors each horn about x = 50: the roots lie at 42 and 58, and the face drawn
    // afterwards covers them.
    for (int side : {-1, 1}) {
        QPainterPath horn;
        horn.moveTo(50 + side * 8, 32);
        horn.cubicTo(50 + side * 30, 14, 50 + side * 42, 40, 50 + side * 28, 52);
        horn.cubicTo(50 + side * 20, 58, 50 + side * 16, 46, 50 + side * 24, 44);
        // The same curve is stroked twice, 11 wide in black and then 7 wide in colour, which
        // leaves a border of 2 on either side.
        p.setPen(QPen(QColor(0, 0, 0), 11, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(horn);
        p.setPen(QPen(pal.accent, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(horn);
    }
    QPainterPath face;
    face.moveTo(38, 32);
    face.lineTo(62, 32);
    face.lineTo(56, 76);
    face.lineTo(44, 76);
    face.closeSubpath();
    fill(p, face, pal.light);
    line(p, QPointF(42, 44), QPointF(47, 46), QColor(0, 0, 0), 3);
    line(p, QPointF(58, 44), QPointF(53, 46), QColor(0, 0, 0), 3);
}

void serpent(QPainter& p, const Palette& pal) {
    QPainterPath body;
    body.moveTo(26, 80);
    body.cubicTo(70, 82, 74, 60, 50, 54);
    // The first control point continues the line on which the previous curve arrives, 24 left and
    // 6 up from (50, 54), so the body bends there without a kink. Moving one of these points alone
    // would break that.
    body.cubicTo(26, 48, 28, 24, 62, 26);
    // The body is an open path, and drawPath would fill the area between its bends if a brush were
    // set.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(body);
    p.setPen(QPen(pal.accent, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(body);
    QPainterPath head;
    head.addEllipse(QPointF(67, 26), 10, 7);
    fill(p, head, pal.accent);
    QPainterPath eye;
    eye.addEllipse(QPointF(69, 24), 2, 2);
    fill(p, eye, QColor(0, 0, 0));
    line(p, QPointF(77, 26), QPointF(84, 24), QColor(220, 40, 40), 1.5);
    line(p, QPointF(77, 26), QPointF(84, 29), QColor(220, 40, 40), 1.5);
}

void crysknife(QPainter& p, const Palette& pal) {
    QPainterPath blade;
    blade.moveTo(44, 62);
    blade.cubicTo(40, 44, 44, 26, 62, 14);
    blade.cubicTo(54, 30, 54, 46, 58, 62);
    blade.closeSubpath();
    fill(p, blade, QColor(240, 235, 215));
    QPainterPath hilt;
    // Guard and grip are one path, so a single fill colours and outlines both. The guard's top at
    // y = 62 is where the blade ends.
    hilt.addRoundedRect(QRectF(38, 62, 24, 6), 3, 3);
    hilt.addRoundedRect(QRectF(46, 68, 8, 16), 3, 3);
    fill(p, hilt, pal.dark);
    // The dunes of home below.
    QPainterPath dune;
    dune.moveTo(14, 78);
    dune.quadTo(30, 66, 42, 78);
    // A second moveTo starts a separate arc in the same path, leaving the space under the hilt
    // free.
    dune.moveTo(58, 80);
    dune.quadTo(72, 68, 86, 78);
    p.setPen(QPen(pal.light, 3, Qt::SolidLine, Qt::RoundCap));
    // The hilt's fill left its colour in the brush, which would otherwise fill the dunes.
    p.setBrush(Qt::NoBrush);
    p.drawPath(dune);
}

void gear(QPainter& p, const Palette& pal) {
    QPainterPath gear;
    const QPointF c(50, 50);
    constexpr int kTeeth = 10;
    // Four points make a tooth, two on the outer radius and two on the inner, 9 degrees apart.
    // Points 0 and 1 lie at 4.5 and 13.5 degrees with radius 34, points 2 and 3 at 22.5 and 31.5
    // with radius 26, and point 4 begins the next tooth.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const qreal a = (i + 0.5) * M_PI * 2 / (kTeeth * 4);
        const qreal r = (i % 4 < 2) ? 34 : 26;
        const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
        // The first point has to be a moveTo, or the outline would begin with a line from the
        // path's origin.
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    gear.addEllipse(c, 12, 12);
    // With the odd-even rule the circle inside the outline becomes a hole, through which the
    // shield shows around the small hub.
    gear.setFillRule(Qt::OddEvenFill);
    fill(p, gear, pal.accent);
    QPainterPath hub;
    hub.addEllipse(c, 5, 5);
    fill(p, hub, pal.light);
}

void swordAndWings(QPainter& p, const Palette& pal) {
    // Both wings begin at (50, 40) and end at (50, 52), so they meet on the middle line; the
    // blade, from x = 46 to 54, is drawn later and hides the seam.
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(50, 40);
        wing.cubicTo(50 + side * 18, 26, 50 + side * 32, 24, 50 + side * 40, 30);
        wing.cubicTo(50 + side * 34, 36, 50 + side * 34, 40, 50 + side * 30, 44);
        wing.cubicTo(50 + side * 26, 48, 50 + side * 22, 50, 50 + side * 18, 54);
        wing.cubicTo(50 + side * 12, 52, 50 + side * 6, 48, 50, 52);
        wing.closeSubpath();
        fill(p, wing, pal.light);
    }
    QPainterPath blade;
    blade.moveTo(46, 62);
    blade.lineTo(46, 22);
    blade.lineTo(50, 12);
    blade.lineTo(54, 22);
    blade.lineTo(54, 62);
    blade.closeSubpath();
    fill(p, blade, QColor(235, 235, 245));
    QPainterPath hilt;
    hilt.addRoundedRect(QRectF(34, 62, 32, 6), 3, 3);
    hilt.addRoundedRect(QRectF(46, 68, 8, 14), 2, 2);
    hilt.addEllipse(QPointF(50, 85), 4, 4);
    fill(p, hilt, pal.accent);
}

void navigatorEye(QPainter& p, const Palette& pal) {
    QPainterPath eye;
    eye.moveTo(14, 50);
    // The controls at y = 14 and 86 pull the lids to 32 and 68. The iris of radius 16 spans 34 to
    // 66 and so just fits between them; a larger one would need wider lids.
    eye.quadTo(50, 14, 86, 50);
    eye.quadTo(50, 86, 14, 50);
    fill(p, eye, QColor(245, 240, 225));
    // The gradient is centred up and left of the iris, on the same side as the white highlight
    // drawn last.
    QRadialGradient orb(QPointF(46, 46), 18);
    orb.setColorAt(0.0, pal.light);
    orb.setColorAt(1.0, pal.accent.darker(130));
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(orb);
    p.drawEllipse(QPointF(50, 50), 16, 16);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(QPointF(50, 50), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(45, 45), 3, 3);
}

void flask(QPainter& p, const Palette& pal) {
    QPainterPath flask;
    flask.moveTo(43, 18);
    flask.lineTo(57, 18);
    flask.lineTo(57, 40);
    flask.lineTo(76, 74);
    flask.quadTo(78, 82, 70, 82);
    flask.lineTo(30, 82);
    flask.quadTo(22, 82, 24, 74);
    flask.lineTo(43, 40);
    flask.closeSubpath();
    fill(p, flask, QColor(225, 235, 240));
    QPainterPath liquid;
    // The liquid follows the flask's outline slightly inside it, with its bottom at 79 against 82,
    // so a strip of glass stays visible around it.
    liquid.moveTo(34, 58);
    liquid.quadTo(50, 54, 66, 58);
    liquid.lineTo(75, 74);
    liquid.quadTo(76, 79, 70, 79);
    liquid.lineTo(30, 79);
    liquid.quadTo(24, 79, 25, 74);
    liquid.closeSubpath();
    fill(p, liquid, pal.accent);
    for (const QPointF& bubble : {QPointF(45, 68), QPointF(56, 64), QPointF(51, 73)}) {
        QPainterPath b;
        b.addEllipse(bubble, 3, 3);
        fill(p, b, pal.accent.lighter(150));
    }
    // The lip comes last and is wider than the neck, 40 to 60 against 43 to 57, so it covers the
    // flask's top edge.
    line(p, QPointF(40, 18), QPointF(60, 18), pal.dark, 5);
}

using Symbol = void (*)(QPainter&, const Palette&);
// Indexed by house number. A house added to kHouseCount without an entry here still compiles, but
// leaves a null pointer at the end that emblem() would call.
const std::array<Symbol, kHouseCount> kSymbols = {hawk, ram,           serpent,      crysknife,
                                                  gear, swordAndWings, navigatorEye, flask};

}  // namespace

QImage emblem(int index) {
    QImage image(75, 75, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // Checked before the index reaches the palette or the table, neither of which is asked for a
    // house outside the range. The caller then gets the black picture.
    if (index < 0 || index >= kHouseCount) {
        return image;
    }
    const Palette pal = housePalette(index);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it applies to pen widths as well as positions: 100 grid
    // units become 75 pixels.
    p.scale(0.75, 0.75);
    shield(p, pal);
    kSymbols[static_cast<std::size_t>(index)](p, pal);
    return image;
}

}  // namespace artwork
