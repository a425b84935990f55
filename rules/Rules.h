// The rules data: the built-in unit catalogue, the two value tables that run parallel to it,
// and the loading and saving of the rules file. Plain C++; nothing here knows about windows.
#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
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
// What the rules file held for each unit when this program last loaded or saved it. A save
// replaces a unit's cost or build-time line only where CurrentUnits differs from this, so a
// value nobody changed is never written over what another program put in the file since.
extern std::vector<TUnit> FileUnits;

// A faction page's slice of the catalogue, bounds inclusive.
struct FactionRange {
    int first;
    int last;
};
inline constexpr FactionRange kAtreidesRange{0, 24};
inline constexpr FactionRange kHarkonnenRange{25, 50};
inline constexpr FactionRange kOrdosRange{51, 75};
inline constexpr FactionRange kSubhousesRange{76, 85};

// Fills UnitCatalogue with the 86 entries and sizes both value tables with empty strings.
void BuildCatalogue();

// Reads the rules file of the working directory into CurrentUnits, LoadedUnits and FileUnits,
// after clearing them. The file is found whatever the case of its name ("Rules.txt" first,
// then "rules.txt", then any other spelling); there being none raises "File not found". Only a
// plain file is read ("Not a plain file" for a FIFO, a device or a socket), with any length of
// line in the same small memory; only a value's own text is held whole.
void LoadRules();
// The same for the rules file in dir.
void LoadRules(const std::filesystem::path& dir);
// The same for a rules file named directly.
void loadRulesFile(const std::filesystem::path& file);
// The same over a file's bytes in memory.
void loadRulesFromBytes(std::string_view bytes);

// The rules file that path stands for: path itself when it is not a folder, else the rules
// file in that folder. Raises "File not found" when a folder holds none.
std::filesystem::path rulesFileAt(const std::filesystem::path& fileOrDir);

// True when a save would change a value line: some CurrentUnits value differs from FileUnits.
bool hasUnsavedValues();

struct SaveOptions {
    // Not empty: the file being replaced is kept under its own name with this suffix added
    // (a hard link where the file system has them, else a copy), replacing an older backup.
    std::string backupSuffix;
    // How long a save waits for another save of the same file to end before it gives up with
    // "File is being saved by another program", changing nothing.
    std::chrono::milliseconds wait{5000};
};

// Writes the changed values of CurrentUnits into the rules file of the working directory,
// through a complete copy "Rules2.txt" that then replaces the rules file in one step. Only the
// cost and build-time lines of values that differ from FileUnits are rewritten; every other
// line is copied from the file as it is at the time of the save. The file saved is the file
// LoadRules finds, with its name, owner, group, permission bits and extended attributes
// (ACLs among them) kept as far as this process may set them. Saves of one file by several
// processes take turns (see SaveOptions::Wait), each starting from what the one before wrote.
// Only a plain file is saved, and one that nobody may write is refused as access denied. When
// the rules file is a symbolic link, the file it points to is replaced (the copy is made
// beside that file) and the link stays. On failure the rules file is untouched and no
// "Rules2.txt" of ours remains. Afterwards FileUnits equals CurrentUnits.
void SaveRules();
// The same for the rules file in dir.
void SaveRules(const std::filesystem::path& dir);
// The same for a rules file named directly.
void saveRulesFile(const std::filesystem::path& file, const SaveOptions& options = {});
// The same over a file's bytes in memory: returns what the save would write for input. Changes
// no table.
std::string saveRulesToBytes(std::string_view input);

// A failed file operation: Code is the cause's run-time code (2 file not found, 3 invalid
// filename, 4 too many open files, 5 access denied, 100 read beyond end of file, 101 disk full,
// 106 invalid numeric input, 150 not a plain file, 151 another save of the file did not end in
// time, or another code), and what() is the cause's text. System errors
// without a cause of their own get the code 1000 + errno ("I/O error 1005" for EIO).
class EInOutError : public std::runtime_error {
  public:
    explicit EInOutError(int code);
    int ErrorCode;
};

}  // namespace rules
