// The program's pictures: sidebar item icons, page banners, house emblems, the About box's
// picture and the program's icon. Everything is drawn with QPainter and comes out the same on
// every run. Pictures with text (banner, aboutPicture) use the font database, so a
// QGuiApplication must exist when they are drawn.
#pragma once

#include <QImage>
#include <QString>

#include <span>

#include "Kinds.h"

namespace artwork {

// A sidebar item's icon: 32 x 32, Format_ARGB32 and fully opaque, the kind's drawing in the
// colours of house (0 Atreides, 1 Harkonnen, 2 Ordos, then the subhouses as for emblem).
QImage itemIcon(DrawKind draw, int house);
// A faction is named by its place in rules::Factions(), the one list of the pages: the artwork
// keeps only how each is drawn, and takes the names from there.
// 300 x 24: the page's head banner with the faction's name. Throws std::out_of_range for no
// faction, and std::logic_error while the drawings are not one for each faction.
QImage banner(int faction);
// The emblems shown under the faction's banner, left to right, as indices for emblem().
std::span<const int> emblems(int faction);
// 75 x 75; 0 Atreides, 1 Harkonnen, 2 Ordos, then the subhouses in page order: 3 Fremen, 4 Ix,
// 5 sardaukar, 6 Guild, 7 Tleilaxu. Any other index gives a plain dark picture.
QImage emblem(int index);
// 400 x 115: the About box's picture, a dune landscape with the program's name.
QImage aboutPicture();
// size x size, for the window and the desktop entry.
QImage programIcon(int size);

}  // namespace artwork
