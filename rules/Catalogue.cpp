#include "rules/Rules.h"

namespace rules {

std::vector<TUnitIni> UnitCatalogue;
std::vector<TUnit> CurrentUnits;
std::vector<TUnit> LoadedUnits;
std::vector<TUnit> FileUnits;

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

}  // namespace

void BuildCatalogue() {
    UnitCatalogue.assign(std::begin(kCatalogue), std::end(kCatalogue));
    CurrentUnits.assign(UnitCatalogue.size(), TUnit{});
    LoadedUnits.assign(UnitCatalogue.size(), TUnit{});
    FileUnits.assign(UnitCatalogue.size(), TUnit{});
}

bool hasUnsavedValues() {
    for (std::size_t i = 0; i < CurrentUnits.size() && i < FileUnits.size(); ++i) {
        if (CurrentUnits[i].Cost != FileUnits[i].Cost ||
            CurrentUnits[i].BuildTime != FileUnits[i].BuildTime) {
            return true;
        }
    }
    return false;
}

}  // namespace rules
