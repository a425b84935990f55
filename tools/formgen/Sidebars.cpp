#include "Sidebars.h"

namespace formgen {

using artwork::Faction;

const std::vector<SidebarPage>& Sidebars() {
    static const std::vector<SidebarPage> pages = {
        {Faction::Atreides,
         {{"Structures",
           {"Construction yard", "Windtrap", "Refinery", "Barracks", "Factory", "Outpost",
            "Rocket turret", "Gun turret", "Hangar", "Landing pad", "Starport", "Palace"}},
          {"Vehicles", {"Sand bike", "Mongoose", "Sonictank", "Minotaurus", "Repair verhicle"}},
          {"Infantry", {"Scout", "Light infantry", "Sniper", "Kindjal infantry", "Engineer"}},
          {"Air", {"Air drone", "Advanced carryall", "Ornithopter"}}},
         29},
        {Faction::Harkonnen,
         {{"Structures",
           {"Construction yard", "Windtrap", "Refinery", "Barracks", "Factory", "Flame turret",
            "Gun turret", "Outpost", "Hangar", "Starport", "Helipad", "Palace"}},
          {"Vehicles",
           {"Assault tank", "Buzzsaw", "Flame tank", "Inkvine catapult", "Missile tank",
            "Devastator"}},
          {"Infantry",
           {"Scout", "Light infantry", "Trooper", "Flame thrower infantry", "Engineer"}},
          {"Air", {"Air defense platform", "Advanced carryall", "Gunship"}}},
         29},
        {Faction::Ordos,
         {{"Structures",
           {"Construction yard", "Windtrap", "Refinery", "Barracks", "Gas turret", "Popup turret",
            "Factory", "Outpost", "Hangar", "Starport", "Palace"}},
          {"Vehicles", {"Dust scout", "Laser tank", "APC", "Kobra", "Deviator"}},
          {"Infantry",
           {"Scout", "Chemical trooper", "AA trooper", "Engineer", "Mortar infantry", "Saboteur"}},
          {"Air", {"Eye in the sky", "Advanced carryall", "AA mine"}}},
         29},
        {Faction::Subhouses,
         {{"Fremen", {"Warrior", "Fedaykin"}},
          {"Ix", {"Projector", "Infiltrator"}},
          {"Sardauker", {"Imperial sardaukar", "Imperial sardaukar elite"}},
          {"Guild", {"Maker", "NIAB tank"}},
          {"Theilaxu", {"Contaminator", "Leech"}}},
         14},
    };
    return pages;
}

}  // namespace formgen
