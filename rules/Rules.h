// The rules data: the built-in unit catalogue, the two value tables that run parallel to it,
// and the loading and saving of the rules file. Plain C++; nothing here knows about windows.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace rules {

// One catalogue entry: the exact line that opens the unit's section in the rules file, and
// the sidebar caption with the faction letter in front ("AScout").
struct TUnitIni {
    std::string Header;
    std::string DisplayName;
};

// One unit's values, text exactly as read or typed; nothing is parsed as a number.
struct TUnit {
    std::string Name;  // the DisplayName once the unit's section was found, else empty
    std::string Cost;
    std::string BuildTime;
};

// The three process-wide tables, indexed by catalogue index.
extern std::vector<TUnitIni> UnitCatalogue;
extern std::vector<TUnit> CurrentUnits;  // the values being edited; a save writes these
extern std::vector<TUnit> LoadedUnits;   // the values read at start, the "Default" values

// A faction page's slice of the catalogue, bounds inclusive.
struct FactionRange {
    int First;
    int Last;
};
inline constexpr FactionRange AtreidesRange{0, 24};
inline constexpr FactionRange HarkonnenRange{25, 50};
inline constexpr FactionRange OrdosRange{51, 75};
inline constexpr FactionRange SubhousesRange{76, 85};

// Fills UnitCatalogue with the 86 entries and sizes both value tables with empty strings.
void BuildCatalogue();

// Reads the rules file of the working directory into CurrentUnits and LoadedUnits.
void LoadRules();

// Writes CurrentUnits back into the rules file of the working directory, through a complete
// copy "Rules2.txt" that then replaces the rules file in one step.
void SaveRules();

// A failed file operation: Code is the cause's run-time code (2 file not found, 3 invalid
// filename, 4 too many open files, 5 access denied, 100 read beyond end of file, 101 disk full,
// 106 invalid numeric input, or another code), and what() is the cause's text.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int code);
    int ErrorCode;
};

}  // namespace rules
