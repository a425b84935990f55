// What the table in cli/Commands.cpp points to: each command's reader of its words (which
// raises UsageError) and its run, which returns the exit code. A command that reads one file
// and takes no other words uses readOptionalPath.
#pragma once

#include <string>
#include <vector>

#include "cli/Commands.h"

namespace cli {

void readList(const std::vector<std::string>& words, Invocation& run);
int runList(const Invocation& run, Io& io);

void readGet(const std::vector<std::string>& words, Invocation& run);
int runGet(const Invocation& run, Io& io);

void readSet(const std::vector<std::string>& words, Invocation& run);
int runSet(const Invocation& run, Io& io);

void readDiff(const std::vector<std::string>& words, Invocation& run);
int runDiff(const Invocation& run, Io& io);

void readApply(const std::vector<std::string>& words, Invocation& run);
int runApply(const Invocation& run, Io& io);

int runCheck(const Invocation& run, Io& io);

int runConvertLineEnds(const Invocation& run, Io& io);

}  // namespace cli
