#include <QPainterPath>
#include <QRadialGradient>

#include <array>

#include "Artwork.h"
#include "Kinds.h"

namespace artwork {

namespace {

struct IconKind {
    Faction faction;
    const char* caption;
    DrawKind draw;
    int house;  // whose colours: the page's house, or the subhouse on the Subhouses page
};

// The captions of each page's sidebar, exactly as the sidebar shows them (typos included,
// since the sidebar's text is the key).
constexpr Faction A = Faction::Atreides;
constexpr Faction H = Faction::Harkonnen;
constexpr Faction O = Faction::Ordos;
constexpr Faction S = Faction::Subhouses;
const std::array<IconKind, 86> kIcons = {{
    {A, "Construction yard", ConstructionYard, 0},
    {A, "Windtrap", Windtrap, 0},
    {A, "Refinery", Refinery, 0},
    {A, "Barracks", Barracks, 0},
    {A, "Factory", Factory, 0},
    {A, "Outpost", Outpost, 0},
    {A, "Rocket turret", RocketTurret, 0},
    {A, "Gun turret", GunTurret, 0},
    {A, "Hangar", Hangar, 0},
    {A, "Landing pad", LandingPad, 0},
    {A, "Starport", Starport, 0},
    {A, "Palace", Palace, 0},
    {A, "Sand bike", SandBike, 0},
    {A, "Mongoose", MissileBuggy, 0},
    {A, "Sonictank", SonicTank, 0},
    {A, "Minotaurus", HeavyArtilleryTank, 0},
    {A, "Repair verhicle", RepairVehicle, 0},
    {A, "Scout", Scout, 0},
    {A, "Light infantry", LightInfantry, 0},
    {A, "Sniper", Sniper, 0},
    {A, "Kindjal infantry", KindjalInfantry, 0},
    {A, "Engineer", Engineer, 0},
    {A, "Air drone", AirDrone, 0},
    {A, "Advanced carryall", Carryall, 0},
    {A, "Ornithopter", Ornithopter, 0},

    {H, "Construction yard", ConstructionYard, 1},
    {H, "Windtrap", Windtrap, 1},
    {H, "Refinery", Refinery, 1},
    {H, "Barracks", Barracks, 1},
    {H, "Factory", Factory, 1},
    {H, "Flame turret", FlameTurret, 1},
    {H, "Gun turret", GunTurret, 1},
    {H, "Outpost", Outpost, 1},
    {H, "Hangar", Hangar, 1},
    {H, "Starport", Starport, 1},
    {H, "Helipad", Helipad, 1},
    {H, "Palace", Palace, 1},
    {H, "Assault tank", AssaultTank, 1},
    {H, "Buzzsaw", Buzzsaw, 1},
    {H, "Flame tank", FlameTank, 1},
    {H, "Inkvine catapult", Catapult, 1},
    {H, "Missile tank", MissileTank, 1},
    {H, "Devastator", Devastator, 1},
    {H, "Scout", Scout, 1},
    {H, "Light infantry", LightInfantry, 1},
    {H, "Trooper", Trooper, 1},
    {H, "Flame thrower infantry", FlameInfantry, 1},
    {H, "Engineer", Engineer, 1},
    {H, "Air defense platform", DefensePlatform, 1},
    {H, "Advanced carryall", Carryall, 1},
    {H, "Gunship", Gunship, 1},

    {O, "Construction yard", ConstructionYard, 2},
    {O, "Windtrap", Windtrap, 2},
    {O, "Refinery", Refinery, 2},
    {O, "Barracks", Barracks, 2},
    {O, "Gas turret", GasTurret, 2},
    {O, "Popup turret", PopupTurret, 2},
    {O, "Factory", Factory, 2},
    {O, "Outpost", Outpost, 2},
    {O, "Hangar", Hangar, 2},
    {O, "Starport", Starport, 2},
    {O, "Palace", Palace, 2},
    {O, "Dust scout", DustScout, 2},
    {O, "Laser tank", LaserTank, 2},
    {O, "APC", Apc, 2},
    {O, "Kobra", Kobra, 2},
    {O, "Deviator", Deviator, 2},
    {O, "Scout", Scout, 2},
    {O, "Chemical trooper", ChemicalTrooper, 2},
    {O, "AA trooper", AaTrooper, 2},
    {O, "Engineer", Engineer, 2},
    {O, "Mortar infantry", MortarInfantry, 2},
    {O, "Saboteur", Saboteur, 2},
    {O, "Eye in the sky", EyeInTheSky, 2},
    {O, "Advanced carryall", Carryall, 2},
    {O, "AA mine", AaMine, 2},

    {S, "Warrior", FremenWarrior, 3},
    {S, "Fedaykin", Fedaykin, 3},
    {S, "Projector", Projector, 4},
    {S, "Infiltrator", Infiltrator, 4},
    {S, "Imperial sardaukar", Sardaukar, 5},
    {S, "Imperial sardaukar elite", SardaukarElite, 5},
    {S, "Maker", Maker, 6},
    {S, "NIAB tank", NiabTank, 6},
    {S, "Contaminator", Contaminator, 7},
    {S, "Leech", Leech, 7},
}};

const IconKind* Find(Faction faction, const QString& caption) {
    for (const IconKind& icon : kIcons) {
        if (icon.faction == faction && caption == QLatin1String(icon.caption)) {
            return &icon;
        }
    }
    return nullptr;
}

// The sidebar's grey, so the rounded tile's corners melt into it and the icon stays opaque:
// the sidebar's image lists keep no partial transparency.
const QColor kSidebarGrey(128, 128, 128);
const QRectF kTile(0.75, 0.75, 30.5, 30.5);
constexpr qreal kTileRadius = 5.0;

void DrawTile(QPainter& p, const Palette& pal) {
    QRadialGradient glow(QPointF(16, 10), 24);
    glow.setColorAt(0.0, pal.ground.lighter(220));
    glow.setColorAt(1.0, pal.ground);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
}

void DrawRim(QPainter& p, const Palette& pal) {
    p.setPen(QPen(pal.main, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
}

}  // namespace

QStringList ItemCaptions(Faction faction) {
    QStringList captions;
    for (const IconKind& icon : kIcons) {
        if (icon.faction == faction) {
            captions.append(QString::fromLatin1(icon.caption));
        }
    }
    return captions;
}

QImage ItemIcon(Faction faction, const QString& caption) {
    const IconKind* kind = Find(faction, caption);
    const Palette pal = kind ? HousePalette(kind->house) : NeutralPalette();
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(kSidebarGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawTile(p, pal);
    QPainterPath inside;
    inside.addRoundedRect(kTile.adjusted(1, 1, -1, -1), kTileRadius - 1, kTileRadius - 1);
    p.setClipPath(inside);
    (kind ? kind->draw : Unknown)(p, pal);
    p.setClipping(false);
    DrawRim(p, pal);
    return image;
}

}  // namespace artwork
