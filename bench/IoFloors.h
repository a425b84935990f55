// The floors the rules file's load and save are measured against: what the same I/O costs
// with the least work on the bytes. They are built with fixed optimisation (bench/CMakeLists.txt)
// whatever the build type, so that a ratio to them says the same in every build.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace rules::bench {

// Every byte read in the loader's 1 MiB reads, not looked at: the limit of any load.
void readBytes(const std::filesystem::path& file);
// Every byte read the same way and its carriage returns counted: the floor of any load.
std::size_t scanBytes(const std::filesystem::path& file);
// Every byte read the same way and written once to a new file, synced: the floor of any save.
// Handed on as written, each megabyte goes to the disk while the copy goes on, as a save's do
// (rules/posix/WritebackSink.h): the floor of the same I/O as the save's.
void copyBytes(const std::filesystem::path& file, bool handedOnAsWritten = false);

// The instruction set the floors were built for and the compiler's flags that matter.
std::string floorsBuild();

}  // namespace rules::bench
