#include "Sidebars.h"

#include <stdexcept>
#include <string>

namespace formgen {

namespace {

using namespace artwork;

int catalogueIndex(const char* section) {
    const std::string bracketed = std::string("[") + section + "]";
    for (size_t i = 0; i < rules::UnitCatalogue.size(); ++i) {
        // Some catalogued header lines carry leading spaces or a comment around the brackets.
        if (rules::UnitCatalogue[i].Header.find(bracketed) != std::string::npos) {
            return int(i);
        }
    }
    throw std::logic_error("the catalogue has no section " + bracketed);
}

std::vector<SidebarPage> table() {
    constexpr int atreides = 0;
    constexpr int harkonnen = 1;
    constexpr int ordos = 2;
    constexpr int fremen = 3;
    constexpr int ix = 4;
    constexpr int sardaukar = 5;
    constexpr int guild = 6;
    constexpr int tleilaxu = 7;
    const int a = atreides;
    const int h = harkonnen;
    const int o = ordos;
    return {
        {Faction::Atreides,
         rules::AtreidesRange,
         {{"Structures",
           {{"ATConYard", ConstructionYard, a},
            {"ATSmWindtrap", Windtrap, a},
            {"ATRefinery", Refinery, a},
            {"ATBarracks", Barracks, a},
            {"ATFactory", Factory, a},
            {"ATOutpost", Outpost, a},
            {"ATRocketTurret", RocketTurret, a},
            {"ATPillBox", GunTurret, a},
            {"ATHanger", Hangar, a},
            {"ATHelipad", LandingPad, a},
            {"ATStarport", Starport, a},
            {"ATPalace", Palace, a}}},
          {"Vehicles",
           {{"ATTrike", SandBike, a},
            {"ATMongoose", MissileBuggy, a},
            {"ATSonicTank", SonicTank, a},
            {"ATMinotaurus", HeavyArtilleryTank, a},
            {"ATRepairUnit", RepairVehicle, a}}},
          {"Infantry",
           {{"ATScout", Scout, a},
            {"ATInfantry", LightInfantry, a},
            {"ATSniper", Sniper, a},
            {"ATKindjal", KindjalInfantry, a},
            {"ATEngineer", Engineer, a}}},
          {"Air",
           {{"ATADP", AirDrone, a}, {"ATADVCarryall", Carryall, a}, {"ATOrni", Ornithopter, a}}}},
         29},
        {Faction::Harkonnen,
         rules::HarkonnenRange,
         {{"Structures",
           {{"HKConYard", ConstructionYard, h},
            {"HKSmWindtrap", Windtrap, h},
            {"HKRefinery", Refinery, h},
            {"HKBarracks", Barracks, h},
            {"HKFactory", Factory, h},
            {"HKFlameTurret", FlameTurret, h},
            {"HKGunTurret", GunTurret, h},
            {"HKOutpost", Outpost, h},
            {"HKHanger", Hangar, h},
            {"HKStarport", Starport, h},
            {"HKHelipad", Helipad, h},
            {"HKPalace", Palace, h}}},
          {"Vehicles",
           {{"HKAssault", AssaultTank, h},
            {"HKBuzzsaw", Buzzsaw, h},
            {"HKFlame", FlameTank, h},
            {"HKInkVine", Catapult, h},
            {"HKMissile", MissileTank, h},
            {"HKDevastator", Devastator, h}}},
          {"Infantry",
           {{"HKScout", Scout, h},
            {"HKLightInf", LightInfantry, h},
            {"HKTrooper", Trooper, h},
            {"HKFlamer", FlameInfantry, h},
            {"HKEngineer", Engineer, h}}},
          {"Air",
           {{"HKADP", DefensePlatform, h},
            {"HKADVCarryall", Carryall, h},
            {"HKGunship", Gunship, h}}}},
         29},
        {Faction::Ordos,
         rules::OrdosRange,
         {{"Structures",
           {{"ORConYard", ConstructionYard, o},
            {"ORSmWindtrap", Windtrap, o},
            {"ORRefinery", Refinery, o},
            {"ORBarracks", Barracks, o},
            {"ORGasTurret", GasTurret, o},
            {"ORPopUpTurret", PopupTurret, o},
            {"ORFactory", Factory, o},
            {"OROutpost", Outpost, o},
            {"ORHanger", Hangar, o},
            {"ORStarport", Starport, o},
            {"ORPalace", Palace, o}}},
          {"Vehicles",
           {{"ORDustScout", DustScout, o},
            {"ORLaserTank", LaserTank, o},
            {"ORAPC", Apc, o},
            {"ORKobra", Kobra, o},
            {"ORDeviator", Deviator, o}}},
          {"Infantry",
           {{"ORScout", Scout, o},
            {"ORChemical", ChemicalTrooper, o},
            {"ORAATrooper", AaTrooper, o},
            {"OREngineer", Engineer, o},
            {"ORMortar", MortarInfantry, o},
            {"ORSaboteur", Saboteur, o}}},
          {"Air",
           {{"OREITS", EyeInTheSky, o}, {"ORADVCarryall", Carryall, o}, {"ORADP", AaMine, o}}}},
         29},
        {Faction::Subhouses,
         rules::SubhousesRange,
         {{"Fremen", {{"FRFremen", FremenWarrior, fremen}, {"FRADVFremen", Fedaykin, fremen}}},
          {"Ix", {{"IXProjector", Projector, ix}, {"IXInfiltrator", Infiltrator, ix}}},
          {"Sardauker",
           {{"IMSardaukar", Sardaukar, sardaukar}, {"IMADVSardaukar", SardaukarElite, sardaukar}}},
          {"Guild", {{"GUMaker", Maker, guild}, {"GUNIABTank", NiabTank, guild}}},
          {"Theilaxu", {{"TLContaminator", Contaminator, tleilaxu}, {"TLLeech", Leech, tleilaxu}}}},
         14},
    };
}

}  // namespace

const std::vector<SidebarPage>& sidebars() {
    static const std::vector<SidebarPage> pages = [] {
        if (rules::UnitCatalogue.empty()) {
            rules::BuildCatalogue();
        }
        std::vector<SidebarPage> resolved = table();
        for (SidebarPage& page : resolved) {
            for (SidebarGroup& group : page.groups) {
                for (SidebarItem& item : group.items) {
                    item.unit = catalogueIndex(item.section);
                }
            }
        }
        return resolved;
    }();
    return pages;
}

QString caption(const SidebarItem& item) {
    // The display name's first letter is the faction's.
    return QString::fromLatin1(rules::UnitCatalogue.at(size_t(item.unit)).DisplayName).mid(1);
}

QImage icon(const SidebarItem& item) {
    return artwork::ItemIcon(item.draw, item.house);
}

}  // namespace formgen
