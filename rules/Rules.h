// The rules data: the built-in unit catalogue, the documents that hold a rules file's values,
// and the loading and saving of the rules file. Plain C++; nothing here knows about windows.
// This header and the ones it includes are the library's whole public face.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Catalogue.h"
#include "rules/ChangesFile.h"
#include "rules/Csv.h"
#include "rules/Differences.h"
#include "rules/Document.h"
#include "rules/Errors.h"
#include "rules/GivenValues.h"
#include "rules/Input.h"
#include "rules/Survey.h"
#include "rules/UnitNames.h"
#include "rules/Values.h"

namespace rules {

// Reads a rules file into a new document whose file() is file. Only a plain file is read
// ("Not a plain file" for a FIFO, a device or a socket), with any length of line in the same
// small memory; only a value's own text is held whole. Running out of memory (a value too long
// to hold) is the file error "Not enough memory", here and in every function below.
[[nodiscard]] RulesDocument loadRulesFile(const std::filesystem::path& file);
// The same into a document, which starts over; values go in as they are read, so after a read
// error it keeps what was read before it. After running out of memory it keeps no values at
// all: what was read is not all there is, and must not pass for the file.
void loadRulesFile(const std::filesystem::path& file, RulesDocument& into);
// The same over a file's bytes in memory.
[[nodiscard]] RulesDocument loadRulesFromBytes(std::string_view bytes);

// All bytes of a plain file, checked as the load checks it.
std::string readRulesBytes(const std::filesystem::path& file);

// A path as UTF-8, for messages.
std::string displayName(const std::filesystem::path& path);
// The file's lines as the loader splits them: at CR, an LF right after it skipped, nothing
// from a 0x1A on.
std::vector<std::string> rulesLines(std::string_view bytes);
// How many lines end among bytes, as the loader splits them: the CRs.
std::size_t lineEndsIn(std::string_view bytes);

// The rules file that path stands for: path itself when it is not a folder, else the rules
// file in that folder, whatever the case of its name ("Rules.txt" first, then "rules.txt",
// then any other spelling). Raises "File not found" when a folder holds none.
std::filesystem::path rulesFileAt(const std::filesystem::path& fileOrDir);
// Every spelling of "rules.txt" in dir, in byte order: rulesFileAt takes one of them, and a
// folder holding more than one is worth a word to whoever named it.
std::vector<std::string> rulesFileNames(const std::filesystem::path& dir);
// "Rules.txt, rules.txt and RULES.TXT": names as a sentence lists them.
std::string listedNames(const std::vector<std::string>& names);

struct SaveOptions {
    // Not empty: the file being replaced is kept under its own name with this suffix added
    // (a hard link where the file system has them, else a copy), replacing an older backup
    // once the new one is complete. See whyNotBackup for the suffixes refused.
    std::string backupSuffix;
    // How long a save waits for another save of the same file to end before it gives up with
    // "File is being saved by another program", changing nothing.
    std::chrono::milliseconds wait{5000};
    // Hears how many bytes of the file the save has read so far, after each buffer.
    RulesInput::Progress progress{};
};

// Why a backup with this suffix cannot be kept for file, in words; nothing when it can. A
// suffix is refused when it holds a path separator, or when the backup would take the name of
// the rules file itself or a name the save may give its copy ("Rules" with "2.txt").
std::optional<std::string> whyNotBackup(const std::filesystem::path& file, std::string_view suffix);

// What a save that succeeded wants the user to know.
struct SaveReport {
    // The replaced file had this many other names (hard links); they keep the old content,
    // since the new content is a new file.
    unsigned otherLinks = 0;
};

// Writes the document's changed values into file, through a complete copy that then replaces
// the file in one step. The copy is "Rules2.txt" beside the file, or, when anything already has
// that name, the first of "Rules2-2.txt", "Rules2-3.txt", ... that nothing has: no file that is
// already there is opened, replaced or removed. Only the cost and build-time lines of values
// that differ from what the document last saw in the file are rewritten, and only lines keyed
// exactly "Cost" or "BuildTime"; every other line is copied from the file as it is at the time
// of the save. Each changed value must find its line in the file as it is then: when one does
// not (another program renamed its section since the load), ENotWritten says which, and
// nothing is written. The file keeps its name, owner, group, permission
// bits and extended attributes (ACLs among them) as far as this process may set them. Saves of
// one file by several processes take turns (see SaveOptions::wait), each starting from what
// the one before wrote. Only a plain file is saved, and one that nobody may write is refused
// as access denied. When the file is a symbolic link, the file it points to is replaced (the
// copy is made beside that file) and the link stays. On failure the file is untouched and no
// copy of ours remains. Afterwards the document's file values equal its current ones.
SaveReport saveRulesFile(const std::filesystem::path& file, RulesDocument& document,
                         const SaveOptions& options = {});
// The same into the file the document was loaded from.
SaveReport saveRulesFile(RulesDocument& document, const SaveOptions& options = {});
// Writes a copy of the document's file, with the document's changed values, to copy through
// the same safe save, with the same temporary copy, checks and reports (every other line as in
// the document's file; an existing copy is replaced, a new one is created and goes again on
// failure); the document then goes on with copy.
SaveReport saveRulesFileAs(RulesDocument& document, const std::filesystem::path& copy,
                           const SaveOptions& options = {});
// What saveGivenValues did.
struct GivenSave {
    // What a load would have read of the given values: the sections found, each given value's
    // line and its value in the file (the file values), with the given values set as current.
    RulesDocument document;
    // The file was replaced, with this report.
    std::optional<SaveReport> saved;
};
// A save of values given without a load before it, in one pass over the file where a load and a
// save would make two: the pass writes each given value into its lines, as saveRulesFile writes
// a changed value, and reads meanwhile what a load would have told of the values. When every
// given value has a line a save may write and differs from the file's value there, the copy is
// what a load and a save would have written, and it replaces the file as saveRulesFile's does
// (the same copy, lock, backup and checks). Otherwise nothing is written, and the document says
// why: which values cannot be written (whyNotWritable), and which are no change (not kept).
GivenSave saveGivenValues(const std::filesystem::path& file, const std::vector<GivenValue>& values,
                          const SaveOptions& options = {});
// Rewrites file with each line feed that does not follow a carriage return turned into CR LF,
// so that a file whose lines end in LF alone (converted by a version-control tool, say) reads
// as the game reads it; a CR LF and a lone CR stay as they are. Goes through the same safe save
// as saveRulesFile: the lock, a copy made anew, synced and renamed over the file, owner and
// attributes kept, nothing touched on failure, an optional backup. A file that has no such line
// feed is left untouched. Returns how many line feeds were converted.
std::size_t convertLineEnds(const std::filesystem::path& file, const SaveOptions& options = {});
// The same over bytes in memory; converted, when given, gets the count.
std::string convertLineEndsOfBytes(std::string_view bytes, std::size_t* converted = nullptr);

// What a save of the document would write over input. Changes nothing.
std::string saveRulesToBytes(const RulesDocument& document, std::string_view input);

// The process-wide tables of the editor's first design, kept for code written against them:
// the catalogue above, and the three value tables of one default document, indexed by
// catalogue index.
extern std::vector<TUnit>& CurrentUnits;  // the values being edited; a save writes these
extern std::vector<TUnit>& LoadedUnits;   // the values read at start, the "Default" values
extern std::vector<TUnit>& FileUnits;     // what the file held at the last load or save
// The document those tables belong to.
RulesDocument& defaultDocument();

// Starts the default document over: every unit without values.
void BuildCatalogue();
// Reads the rules file of the working directory (or of dir) into the default document; see
// rulesFileAt for how it is found.
void LoadRules();
void LoadRules(const std::filesystem::path& dir);
// Writes the default document's changed values into the rules file of the working directory
// (or of dir).
void SaveRules();
void SaveRules(const std::filesystem::path& dir);

}  // namespace rules
