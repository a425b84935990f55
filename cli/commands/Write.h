// What set and apply share: checking the values they are given, and writing them in one save.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "cli/Commands.h"
#include "cli/commands/Source.h"
#include "rules/Rules.h"

namespace cli {

// The rules file to change, as a load reads it.
struct Target {
    Source source;
    rules::RulesDocument document;
    // The save in one pass failed with this: another save would fail the same way, so write
    // reports it in place of saving.
    std::exception_ptr failedSave;
};

// Writes values checked as far as no file bears on them into the rules file of run.path.
// Outside a dry run they first go in in one pass over the file, which saves them when each has
// its line there and is a change; the exit code is then that of a save. Otherwise then gets
// the file as a load reads it, to refuse what cannot be written and write the rest, and
// returns the exit code.
int writeValues(const Invocation& run, Io& io, const std::vector<rules::GivenValue>& values,
                const std::function<int(Target&)>& then);

// Puts the changes into the target's document and saves it over the file, or prints what the
// save would change. Returns the exit code.
int write(const Invocation& run, Io& io, Target& target,
          const std::vector<rules::GivenValue>& changes);

}  // namespace cli
