// What set and apply share: checking the values they are given, and writing them in one save.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/commands/Source.h"
#include "rules/Rules.h"

namespace cli {

// One value to change, checked against the catalogue, the value rule and the file.
struct Change {
    int unit = -1;
    rules::Field which = rules::Field::Cost;
    std::string bytes;  // Latin-1
};

// The rules file to change, as it was loaded. A dry run reads it again, as the save would.
struct Target {
    Source source;
    rules::RulesDocument document;
};
// The rules file of run.path.
Target readTarget(const Invocation& run, Io& io);

// Puts the changes into the target's document and saves it over the file, or prints what the
// save would change. Returns the exit code.
int write(const Invocation& run, Io& io, Target& target, const std::vector<Change>& changes);

}  // namespace cli
