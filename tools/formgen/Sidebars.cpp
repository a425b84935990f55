/*
 * Holds the hand-written table of sidebar pages and ties it to the rules' factions and units.
 * table() gives each item a section name, a drawing and a house number; on its first call
 * sidebars() adds the looked-up parts, the faction of each page and the catalogue index of each
 * item. caption() depends on that index, while icon() needs just the drawing and the house. A
 * section the catalogue lacks, or a page count that differs from the number of factions, throws
 * std::logic_error during that lookup.
 */
#include "Sidebars.h"

#include <stdexcept>
#include <string>

namespace formgen {

namespace {

using namespace artwork;

// The brackets are part of the search text, so "[HKFlame]" does not match a header with [HKFlamer]
// or [HKFlameTurret]. The first matching header wins. The scan is linear, but it runs just once
// for each item, while the table is being resolved.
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

// A page is written as its groups and then the capacity of its icon list, an item as section,
// drawing and house. Order carries meaning: groups and items show in the sidebar as they stand
// here, and a page gets its faction by position alone, so two swapped pages would take each
// other's name and letter. The pointers and indices into the rules are left for sidebars() to fill
// in.
std::vector<SidebarPage> table() {
    // Houses by their colours' index, as for artwork::emblem.
    constexpr int a = 0;  // Atreides
    constexpr int h = 1;  // Harkonnen
    constexpr int o = 2;  // Ordos
    // The last page mixes houses, which is why the house is kept with each item and not with the
    // page. A number outside 0 to 7 would draw in neutral greys instead of failing.
    constexpr int kFremen = 3;
    constexpr int kIx = 4;
    constexpr int kSardaukar = 5;
    constexpr int kGuild = 6;
    constexpr int kTleilaxu = 7;
    // One page for each faction, in the order of rules::Factions().
    return {
        {{{"Structures",
           {{"ATConYard", constructionYard, a},
            {"ATSmWindtrap", windtrap, a},
            {"ATRefinery", refinery, a},
            {"ATBarracks", barracks, a},
            {"ATFactory", factory, a},
            {"ATOutpost", outpost, a},
            {"ATRocketTurret", rocketTurret, a},
            {"ATPillBox", gunTurret, a},
            {"ATHanger", hangar, a},
            {"ATHelipad", landingPad, a},
            {"ATStarport", starport, a},
            {"ATPalace", palace, a}}},
          {"Vehicles",
           {{"ATTrike", sandBike, a},
            {"ATMongoose", missileBuggy, a},
            {"ATSonicTank", sonicTank, a},
            {"ATMinotaurus", heavyArtilleryTank, a},
            {"ATRepairUnit", repairVehicle, a}}},
          {"Infantry",
           {{"ATScout", scout, a},
            {"ATInfantry", lightInfantry, a},
            {"ATSniper", sniper, a},
            {"ATKindjal", kindjalInfantry, a},
            {"ATEngineer", engineer, a}}},
          {"Air",
           {{"ATADP", airDrone, a}, {"ATADVCarryall", carryall, a}, {"ATOrni", ornithopter, a}}}},
         29},
        {{{"Structures",
           {{"HKConYard", constructionYard, h},
            {"HKSmWindtrap", windtrap, h},
            {"HKRefinery", refinery, h},
            {"HKBarracks", barracks, h},
            {"HKFactory", factory, h},
            {"HKFlameTurret", flameTurret, h},
            {"HKGunTurret", gunTurret, h},
            {"HKOutpost", outpost, h},
            {"HKHanger", hangar, h},
            {"HKStarport", starport, h},
            {"HKHelipad", helipad, h},
            {"HKPalace", palace, h}}},
          {"Vehicles",
           {{"HKAssault", assaultTank, h},
            {"HKBuzzsaw", buzzsaw, h},
            {"HKFlame", flameTank, h},
            {"HKInkVine", catapult, h},
            {"HKMissile", missileTank, h},
            {"HKDevastator", devastator, h}}},
          {"Infantry",
           {{"HKScout", scout, h},
            {"HKLightInf", lightInfantry, h},
            {"HKTrooper", trooper, h},
            {"HKFlamer", flameInfantry, h},
            {"HKEngineer", engineer, h}}},
          {"Air",
           {{"HKADP", defensePlatform, h},
            {"HKADVCarryall", carryall, h},
            {"HKGunship", gunship, h}}}},
         29},
        {{{"Structures",
           {{"ORConYard", constructionYard, o},
            {"ORSmWindtrap", windtrap, o},
            {"ORRefinery", refinery, o},
            {"ORBarracks", barracks, o},
            {"ORGasTurret", gasTurret, o},
            {"ORPopUpTurret", popupTurret, o},
            {"ORFactory", factory, o},
            {"OROutpost", outpost, o},
            {"ORHanger", hangar, o},
            {"ORStarport", starport, o},
            {"ORPalace", palace, o}}},
          {"Vehicles",
           {{"ORDustScout", dustScout, o},
            {"ORLaserTank", laserTank, o},
            {"ORAPC", apc, o},
            {"ORKobra", kobra, o},
            {"ORDeviator", deviator, o}}},
          {"Infantry",
           {{"ORScout", scout, o},
            {"ORChemical", chemicalTrooper, o},
            {"ORAATrooper", aaTrooper, o},
            {"OREngineer", engineer, o},
            {"ORMortar", mortarInfantry, o},
            {"ORSaboteur", saboteur, o}}},
          {"Air",
           {{"OREITS", eyeInTheSky, o}, {"ORADVCarryall", carryall, o}, {"ORADP", aaMine, o}}}},
         29},
        {{{"Fremen", {{"FRFremen", fremenWarrior, kFremen}, {"FRADVFremen", fedaykin, kFremen}}},
          {"Ix", {{"IXProjector", projector, kIx}, {"IXInfiltrator", infiltrator, kIx}}},
          {"Sardauker",
           {{"IMSardaukar", sardaukar, kSardaukar},
            {"IMADVSardaukar", sardaukarElite, kSardaukar}}},
          {"Guild", {{"GUMaker", maker, kGuild}, {"GUNIABTank", niabTank, kGuild}}},
          {"Theilaxu",
           {{"TLContaminator", contaminator, kTleilaxu}, {"TLLeech", leech, kTleilaxu}}}},
         14},
    };
}

}  // namespace

const std::vector<SidebarPage>& sidebars() {
    // Built by the first call and kept until the program ends, so the returned reference and those
    // to its items stay valid. If the lambda throws, the static stays uninitialised and the next
    // call tries again.
    static const std::vector<SidebarPage> pages = [] {
        std::vector<SidebarPage> resolved = table();
        // Checked ahead of the loop, which uses the page's position as an index into Factions().
        if (resolved.size() != rules::Factions().size()) {
            throw std::logic_error("the sidebar table has another number of pages than factions");
        }
        for (std::size_t i = 0; i < resolved.size(); ++i) {
            SidebarPage& page = resolved[i];
            // Points into the rules' own table, so the page's name, letter and unit range are read
            // from there and not kept twice.
            page.units = &rules::Factions()[i];
            for (SidebarGroup& group : page.groups) {
                for (SidebarItem& item : group.items) {
                    // Written through references into the local table, before it becomes the const
                    // static that callers see.
                    item.unit = catalogueIndex(item.section);
                }
            }
        }
        return resolved;
    }();
    return pages;
}

// The item must come from sidebars(): a row fresh from table() has no looked-up index yet. A
// display name of one letter or none gives an empty caption.
QString caption(const SidebarItem& item) {
    // The display name's first letter is the faction's.
    return QString::fromLatin1(rules::UnitCatalogue[size_t(item.unit)].DisplayName).mid(1);
}

// Draws the picture anew on each call, so a caller that needs it often should keep the result. The
// tile, the rim and the figure all take their colours from item.house.
QImage icon(const SidebarItem& item) {
    return artwork::itemIcon(item.draw, item.house);
}

}  // namespace formgen
