/*
 * Holds the fixed table of units and the default rules document, and answers questions about a
 * unit by its index in that table. That index is the key throughout: factions are ranges of it,
 * and captions are read through it. The ranges are worked out from the first letter of the display
 * names, which ties the order of the table to the order of the faction list. The unit tables
 * published here are references into the one default document, so their users and those of
 * defaultDocument() share the same state.
 */
#include "rules/Catalogue.h"

#include <array>
#include <stdexcept>

#include "rules/Rules.h"
#include "rules/Values.h"
#include "rules/internal/DocumentAccess.h"

namespace rules {

namespace {

// Headers are compared with whole file lines, so the leading spaces and the comment of
// "[GUNIABTank]" are part of the data, as are the captions' spellings.
const TUnitIni kCatalogue[] = {
    {"[ATScout]", "AScout"},
    {"[ATKindjal]", "AKindjal infantry"},
    {"[ATInfantry]", "ALight infantry"},
    {"[ATSniper]", "ASniper"},
    {"[ATEngineer]", "AEngineer"},
    {"[ATTrike]", "ASand bike"},
    {" [ATMongoose]", "AMongoose"},
    {" [ATSonicTank]", "ASonictank"},
    {"[ATMinotaurus]", "AMinotaurus"},
    {"[ATRepairUnit]", "ARepair verhicle"},
    {"[ATOrni]", "AOrnithopter"},
    {"[ATADVCarryall]", "AAdvanced carryall"},
    {"[ATADP]", "AAir drone"},
    {"[ATConYard]", "AConstruction yard"},
    {"[ATSmWindtrap]", "AWindtrap"},
    {"[ATBarracks]", "ABarracks"},
    {"[ATPillBox]", "AGun turret"},
    {"[ATRocketTurret]", "ARocket turret"},
    {"[ATRefinery]", "ARefinery"},
    {"[ATOutpost]", "AOutpost"},
    {"[ATFactory]", "AFactory"},
    {"[ATHanger]", "AHangar"},
    {"[ATHelipad]", "ALanding pad"},
    {"[ATStarport]", "AStarport"},
    {"[ATPalace]", "APalace"},
    {"[HKScout]", "HScout"},
    {"[HKLightInf]", "HLight infantry"},
    {" [HKFlamer]", "HFlame thrower infantry"},
    {"[HKTrooper]", "HTrooper"},
    {"[HKEngineer]", "HEngineer"},
    {"[HKAssault]", "HAssault tank"},
    {"[HKBuzzsaw]", "HBuzzsaw"},
    {" [HKFlame]", "HFlame tank"},
    {"[HKInkVine]", "HInkvine catapult"},
    {"[HKMissile]", "HMissile tank"},
    {"[HKDevastator]", "HDevastator"},
    {"[HKADP]", "HAir defense platform"},
    {"[HKADVCarryall]", "HAdvanced carryall"},
    {"[HKGunship]", "HGunship"},
    {"[HKConYard]", "HConstruction yard"},
    {"[HKSmWindtrap]", "HWindtrap"},
    {" [HKBarracks]", "HBarracks"},
    {"[HKFlameTurret]", "HFlame turret"},
    {"[HKGunTurret]", "HGun turret"},
    {"[HKOutpost]", "HOutpost"},
    {"[HKRefinery]", "HRefinery"},
    {"[HKFactory]", "HFactory"},
    {" [HKHanger]", "HHangar"},
    {"[HKHelipad]", "HHelipad"},
    {"[HKStarport]", "HStarport"},
    {"[HKPalace]", "HPalace"},
    {"[ORScout]", "OScout"},
    {"[ORMortar]", "OMortar infantry"},
    {" [ORChemical]", "OChemical trooper"},
    {"[ORAATrooper]", "OAA trooper"},
    {"[ORSaboteur]", "OSaboteur"},
    {"[OREngineer]", "OEngineer"},
    {" [ORDeviator]", "ODeviator"},
    {"[ORKobra]", "OKobra"},
    {"[ORAPC]", "OAPC"},
    {"[ORDustScout]", "ODust scout"},
    {"[ORLaserTank]", "OLaser tank"},
    {"[ORADVCarryall]", "OAdvanced carryall"},
    {"[ORADP]", "OAA mine"},
    {"[OREITS]", "OEye in the sky"},
    {"[ORConYard]", "OConstruction yard"},
    {"[ORSmWindtrap]", "OWindtrap"},
    {" [ORBarracks]", "OBarracks"},
    {"[ORRefinery]", "ORefinery"},
    {"[ORPopUpTurret]", "OPopup turret"},
    {"[ORGasTurret]", "OGas turret"},
    {"[OROutpost]", "OOutpost"},
    {"[ORFactory]", "OFactory"},
    {"[ORStarport]", "OStarport"},
    {"[ORPalace]", "OPalace"},
    {"[ORHanger]", "OHangar"},
    {"[FRFremen]", "SWarrior"},
    {"[FRADVFremen]", "SFedaykin"},
    {"[TLContaminator]", "SContaminator"},
    {"[TLLeech]", "SLeech"},
    {"[GUMaker]", "SMaker"},
    {"[GUNIABTank] //this unit needs to be spectacular!!!!!!!!", "SNIAB tank"},
    {"[IMSardaukar]", "SImperial sardaukar"},
    {"[IMADVSardaukar]", "SImperial sardaukar elite"},
    {"[IXInfiltrator]", "SInfiltrator"},
    {"[IXProjector]", "SProjector"},
};

// The faction pages in page order, with the letter their units' display names start with. The
// units of each are found in the catalogue.
struct FactionName {
    // The text findFaction compares with and qualifiedName puts before the slash.
    std::string_view name;
    // Must equal the first character of DisplayName for each unit of the faction; caption() strips
    // that character again.
    char letter;
};
// The order must be that of the runs in kCatalogue. With Ordos before Harkonnen, the scan would
// meet an 'H' while looking for 'O', give Ordos an empty range and end in the exception below.
constexpr FactionName kFactionNames[] = {
    {"Atreides", 'A'},
    {"Harkonnen", 'H'},
    {"Ordos", 'O'},
    {"Subhouses", 'S'},
};

// Splits the catalogue into one run per faction in a single pass. next is never set back, so each
// faction starts where the one before it stopped: Atreides gets 0 to 24, Harkonnen 25 to 50, Ordos
// 51 to 75 and Subhouses 76 to 85.
std::array<Faction, std::size(kFactionNames)> factionsOfCatalogue() {
    std::array<Faction, std::size(kFactionNames)> factions{};
    int next = 0;
    const int count = static_cast<int>(std::size(kCatalogue));
    for (std::size_t f = 0; f < factions.size(); ++f) {
        const int first = next;
        // The bound is tested first because the last run ends at the end of the table. front()
        // needs a display name that is not empty.
        while (next < count && kCatalogue[next].DisplayName.front() == kFactionNames[f].letter) {
            ++next;
        }
        // The last index is inclusive, hence next - 1; a faction without units gets a last index
        // one below its first.
        factions[f] = {kFactionNames[f].name, kFactionNames[f].letter, first, next - 1};
    }
    // A unit out of its faction's run, or of no faction, would be listed on no page.
    if (next != count) {
        throw std::logic_error("catalogue entry " + std::to_string(next) +
                               " is out of its faction's run");
    }
    return factions;
}

// The single instance behind the three references below and defaultDocument().
RulesDocument gDefault;

}  // namespace

// constinit makes the span itself ready before any dynamic initializer runs; it promises nothing
// about the strings in the table.
constinit const std::span<const TUnitIni> UnitCatalogue{kCatalogue};

// Aliases, not copies: a write through one of these edits the default document, and assigning a
// new document to it changes what they show.
constinit std::vector<TUnit>& CurrentUnits = DocumentAccess::current(gDefault);
constinit std::vector<TUnit>& LoadedUnits = DocumentAccess::loaded(gDefault);
constinit std::vector<TUnit>& FileUnits = DocumentAccess::inFile(gDefault);

RulesDocument& defaultDocument() {
    return gDefault;
}

std::span<const Faction> Factions() {
    // Computed on the first call and kept for the rest of the run, so the spans and Faction
    // pointers given out stay valid. If the check of the table throws, the next call tries again.
    static const auto factions = factionsOfCatalogue();
    return factions;
}

const Faction& factionOf(int unit) {
    for (const Faction& faction : Factions()) {
        if (faction.contains(unit)) {
            return faction;
        }
    }
    // Reached for a negative index or one past the table, since the runs together cover every
    // entry.
    throw std::out_of_range("no catalogued unit " + std::to_string(unit));
}

// The result points into the static array and is not the caller's to free; null means that no
// faction matched.
const Faction* findFaction(std::string_view name) {
    for (const Faction& faction : Factions()) {
        if (sameIgnoringAsciiCase(faction.name, name)) {
            return &faction;
        }
    }
    return nullptr;
}

// Drops the faction letter, so "AScout" gives "Scout". The result is a view into the catalogue's
// string, and unit must be a valid index because it is not checked here.
std::string_view caption(int unit) {
    const std::string& name = UnitCatalogue[static_cast<std::size_t>(unit)].DisplayName;
    // An empty name is taken from position 0, as substr(1) on it would throw.
    return std::string_view(name).substr(name.empty() ? 0 : 1);
}

// The faction tells equal captions apart: unit 0 is "Atreides/Scout" and unit 25
// "Harkonnen/Scout".
std::string qualifiedName(int unit) {
    return std::string(factionOf(unit).name) + "/" + std::string(caption(unit));
}

void BuildCatalogue() {
    // Assigns over the existing object, so the references above stay bound to it; the edits and
    // loaded values it held are gone.
    gDefault = RulesDocument();
}

}  // namespace rules
