// One drawing per kind of unit, in the 32 x 32 icon grid, on top of the background tile.
#pragma once

#include <QPainter>

#include "Palette.h"

namespace artwork {

using DrawKind = void (*)(QPainter&, const Palette&);

// Structures
void ConstructionYard(QPainter& p, const Palette& pal);
void Windtrap(QPainter& p, const Palette& pal);
void Refinery(QPainter& p, const Palette& pal);
void Barracks(QPainter& p, const Palette& pal);
void Factory(QPainter& p, const Palette& pal);
void Outpost(QPainter& p, const Palette& pal);
void RocketTurret(QPainter& p, const Palette& pal);
void GunTurret(QPainter& p, const Palette& pal);
void FlameTurret(QPainter& p, const Palette& pal);
void GasTurret(QPainter& p, const Palette& pal);
void PopupTurret(QPainter& p, const Palette& pal);
void Hangar(QPainter& p, const Palette& pal);
void LandingPad(QPainter& p, const Palette& pal);
void Helipad(QPainter& p, const Palette& pal);
void Starport(QPainter& p, const Palette& pal);
void Palace(QPainter& p, const Palette& pal);

// Vehicles
void SandBike(QPainter& p, const Palette& pal);
void MissileBuggy(QPainter& p, const Palette& pal);
void SonicTank(QPainter& p, const Palette& pal);
void HeavyArtilleryTank(QPainter& p, const Palette& pal);
void RepairVehicle(QPainter& p, const Palette& pal);
void AssaultTank(QPainter& p, const Palette& pal);
void Buzzsaw(QPainter& p, const Palette& pal);
void FlameTank(QPainter& p, const Palette& pal);
void Catapult(QPainter& p, const Palette& pal);
void MissileTank(QPainter& p, const Palette& pal);
void Devastator(QPainter& p, const Palette& pal);
void DustScout(QPainter& p, const Palette& pal);
void LaserTank(QPainter& p, const Palette& pal);
void Apc(QPainter& p, const Palette& pal);
void Kobra(QPainter& p, const Palette& pal);
void Deviator(QPainter& p, const Palette& pal);
void NiabTank(QPainter& p, const Palette& pal);
void Projector(QPainter& p, const Palette& pal);
void Leech(QPainter& p, const Palette& pal);
void Maker(QPainter& p, const Palette& pal);

// Infantry
void Scout(QPainter& p, const Palette& pal);
void LightInfantry(QPainter& p, const Palette& pal);
void Sniper(QPainter& p, const Palette& pal);
void KindjalInfantry(QPainter& p, const Palette& pal);
void Engineer(QPainter& p, const Palette& pal);
void Trooper(QPainter& p, const Palette& pal);
void FlameInfantry(QPainter& p, const Palette& pal);
void ChemicalTrooper(QPainter& p, const Palette& pal);
void AaTrooper(QPainter& p, const Palette& pal);
void MortarInfantry(QPainter& p, const Palette& pal);
void Saboteur(QPainter& p, const Palette& pal);
void FremenWarrior(QPainter& p, const Palette& pal);
void Fedaykin(QPainter& p, const Palette& pal);
void Infiltrator(QPainter& p, const Palette& pal);
void Sardaukar(QPainter& p, const Palette& pal);
void SardaukarElite(QPainter& p, const Palette& pal);
void Contaminator(QPainter& p, const Palette& pal);

// Air
void AirDrone(QPainter& p, const Palette& pal);
void Carryall(QPainter& p, const Palette& pal);
void Ornithopter(QPainter& p, const Palette& pal);
void DefensePlatform(QPainter& p, const Palette& pal);
void Gunship(QPainter& p, const Palette& pal);
void EyeInTheSky(QPainter& p, const Palette& pal);
void AaMine(QPainter& p, const Palette& pal);

}  // namespace artwork
