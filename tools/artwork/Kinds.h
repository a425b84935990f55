// One drawing per kind of unit, in the 32 x 32 icon grid, on top of the background tile.
#pragma once

#include <QPainter>

#include "Palette.h"

namespace artwork {

using DrawKind = void (*)(QPainter&, const Palette&);

// Structures
void constructionYard(QPainter& p, const Palette& pal);
// The signature must stay that of DrawKind, so that the function can be handed to itemIcon() by
// name.
void windtrap(QPainter& p, const Palette& pal);
void refinery(QPainter& p, const Palette& pal);
void barracks(QPainter& p, const Palette& pal);
// Works in fixed grid units; for another size the painter has to be scaled first, as programIcon()
// does for its own grid.
void factory(QPainter& p, const Palette& pal);
void outpost(QPainter& p, const Palette& pal);
void rocketTurret(QPainter& p, const Palette& pal);
// Shares its plinth and dome with the rocket, flame and gas turrets, so a change to turretBase()
// alters all four.
void gunTurret(QPainter& p, const Palette& pal);
void flameTurret(QPainter& p, const Palette& pal);
void gasTurret(QPainter& p, const Palette& pal);
// Builds its own ground slab and hatch instead of using the shared turret base.
void popupTurret(QPainter& p, const Palette& pal);
void hangar(QPainter& p, const Palette& pal);
void landingPad(QPainter& p, const Palette& pal);
// Told from the landing pad by its square shape and painted letter.
void helipad(QPainter& p, const Palette& pal);
void starport(QPainter& p, const Palette& pal);
void palace(QPainter& p, const Palette& pal);

// Vehicles
void sandBike(QPainter& p, const Palette& pal);
void missileBuggy(QPainter& p, const Palette& pal);
void sonicTank(QPainter& p, const Palette& pal);
void heavyArtilleryTank(QPainter& p, const Palette& pal);
void repairVehicle(QPainter& p, const Palette& pal);
void assaultTank(QPainter& p, const Palette& pal);
void buzzsaw(QPainter& p, const Palette& pal);
void flameTank(QPainter& p, const Palette& pal);
void catapult(QPainter& p, const Palette& pal);
void missileTank(QPainter& p, const Palette& pal);
void devastator(QPainter& p, const Palette& pal);
void dustScout(QPainter& p, const Palette& pal);
void laserTank(QPainter& p, const Palette& pal);
void apc(QPainter& p, const Palette& pal);
void kobra(QPainter& p, const Palette& pal);
void deviator(QPainter& p, const Palette& pal);
void niabTank(QPainter& p, const Palette& pal);
void projector(QPainter& p, const Palette& pal);
void leech(QPainter& p, const Palette& pal);
void maker(QPainter& p, const Palette& pal);

// Infantry
void scout(QPainter& p, const Palette& pal);
// Draws two men, so it calls soldier() twice with different feet.
void lightInfantry(QPainter& p, const Palette& pal);
void sniper(QPainter& p, const Palette& pal);
void kindjalInfantry(QPainter& p, const Palette& pal);
void engineer(QPainter& p, const Palette& pal);
void trooper(QPainter& p, const Palette& pal);
void flameInfantry(QPainter& p, const Palette& pal);
// Differs from flameInfantry() in the pack's colour and in what leaves the muzzle; the stance and
// gun are the same.
void chemicalTrooper(QPainter& p, const Palette& pal);
void aaTrooper(QPainter& p, const Palette& pal);
void mortarInfantry(QPainter& p, const Palette& pal);
void saboteur(QPainter& p, const Palette& pal);
void fremenWarrior(QPainter& p, const Palette& pal);
void fedaykin(QPainter& p, const Palette& pal);
// Changes the painter's opacity and has to put it back before returning.
void infiltrator(QPainter& p, const Palette& pal);
void sardaukar(QPainter& p, const Palette& pal);
// Keeps the shoulder guard of sardaukar(), but swaps gun for blade and helmet for plume.
void sardaukarElite(QPainter& p, const Palette& pal);
// Drawn from its own outline, so changes to soldier() do not reach it.
void contaminator(QPainter& p, const Palette& pal);

// Air
void airDrone(QPainter& p, const Palette& pal);
void carryall(QPainter& p, const Palette& pal);
void ornithopter(QPainter& p, const Palette& pal);
void defensePlatform(QPainter& p, const Palette& pal);
void gunship(QPainter& p, const Palette& pal);
void eyeInTheSky(QPainter& p, const Palette& pal);
void aaMine(QPainter& p, const Palette& pal);

}  // namespace artwork
