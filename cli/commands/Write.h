// What set and apply share: checking the values they are given, and writing them in one save.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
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

// Records the first value given for each of a unit's values, reporting a later different one.
class Given {
  public:
    // where: "FILE:ROW" of the value, or empty for the command line.
    std::optional<std::string> conflict(const Change& change, const std::string& where);

  private:
    std::map<std::pair<int, rules::Field>, std::pair<std::string, std::string>> seen_;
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
