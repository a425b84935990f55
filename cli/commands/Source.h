// What a PATH argument stands for, and reading it. A file that cannot be read ends the command
// with a FileFailure, which names the file for the message.
#pragma once

#include <filesystem>
#include <string>

#include "cli/Commands.h"
#include "rules/Rules.h"

namespace cli {

inline constexpr char kStdinName[] = "<stdin>";

// Standard input, or the rules file of a file or folder.
struct Source {
    bool standardInput = false;
    std::filesystem::path file;
    std::string name;  // for messages
};

struct FileFailure {
    std::string name;  // empty where what names it
    std::string what;
};

// A folder that holds several spellings of the rules file's name gets a note naming the one
// taken, unless run is quiet.
Source resolve(const std::string& argument, const Invocation& run, Io& io);
// Any file by its own name, not looked up as a rules file: apply's changes.
Source plainSource(const std::string& argument);

std::string readBytes(const Source& source, Io& io);

// A file is loaded straight from its descriptor, which keeps list as fast as the editor's own
// load.
rules::RulesDocument load(const Source& source, Io& io);

// Whether the document found the section of any catalogued unit: a file that holds none is not
// a rules file at all.
bool holdsAnyUnit(const rules::RulesDocument& document);

}  // namespace cli
