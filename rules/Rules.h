// The rules data: the built-in unit catalogue, the documents that hold a rules file's values,
// and the loading and saving of the rules file. Plain C++; nothing here knows about windows.
// This header and the ones it includes are the library's whole public face.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Catalogue.h"
#include "rules/Document.h"
#include "rules/Errors.h"
#include "rules/Survey.h"
#include "rules/Values.h"

namespace rules {

// Reads a rules file into a new document whose file() is file. Only a plain file is read
// ("Not a plain file" for a FIFO, a device or a socket), with any length of line in the same
// small memory; only a value's own text is held whole.
[[nodiscard]] RulesDocument loadRulesFile(const std::filesystem::path& file);
// The same into a document, which starts over; values go in as they are read, so after a read
// error it keeps what was read before it.
void loadRulesFile(const std::filesystem::path& file, RulesDocument& into);
// The same over a file's bytes in memory.
[[nodiscard]] RulesDocument loadRulesFromBytes(std::string_view bytes);

// All bytes of a plain file, checked as the load checks it.
std::string readRulesBytes(const std::filesystem::path& file);
// The file's lines as the loader splits them: at CR, an LF right after it skipped, nothing
// from a 0x1A on.
std::vector<std::string> rulesLines(std::string_view bytes);

// The rules file that path stands for: path itself when it is not a folder, else the rules
// file in that folder, whatever the case of its name ("Rules.txt" first, then "rules.txt",
// then any other spelling). Raises "File not found" when a folder holds none.
std::filesystem::path rulesFileAt(const std::filesystem::path& fileOrDir);

struct SaveOptions {
    // Not empty: the file being replaced is kept under its own name with this suffix added
    // (a hard link where the file system has them, else a copy), replacing an older backup.
    std::string backupSuffix;
    // How long a save waits for another save of the same file to end before it gives up with
    // "File is being saved by another program", changing nothing.
    std::chrono::milliseconds wait{5000};
};

// Writes the document's changed values into file, through a complete copy "Rules2.txt" that
// then replaces the file in one step. Only the cost and build-time lines of values that differ
// from what the document last saw in the file are rewritten; every other line is copied from
// the file as it is at the time of the save. The file keeps its name, owner, group, permission
// bits and extended attributes (ACLs among them) as far as this process may set them. Saves of
// one file by several processes take turns (see SaveOptions::wait), each starting from what
// the one before wrote. Only a plain file is saved, and one that nobody may write is refused
// as access denied. When the file is a symbolic link, the file it points to is replaced (the
// copy is made beside that file) and the link stays. On failure the file is untouched and no
// "Rules2.txt" of ours remains. Afterwards the document's file values equal its current ones.
void saveRulesFile(const std::filesystem::path& file, RulesDocument& document,
                   const SaveOptions& options = {});
// The same into the file the document was loaded from.
void saveRulesFile(RulesDocument& document, const SaveOptions& options = {});
// Writes a copy of the document's file, with the document's changed values, to copy through
// the same safe save (every other line as in the document's file; an existing copy is
// replaced, a new one is created); the document then goes on with copy.
void saveRulesFileAs(RulesDocument& document, const std::filesystem::path& copy,
                     const SaveOptions& options = {});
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
