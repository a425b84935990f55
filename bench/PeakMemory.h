// Measuring the peak memory of a load or a save in a fresh process, so that nothing the
// benchmark itself holds counts.
#pragma once

#include <filesystem>

namespace rules::bench {

inline constexpr char kChildFlag[] = "--measure-in-child";
inline constexpr char kLoad[] = "load";
inline constexpr char kSave[] = "save";

// Runs this program again with kChildFlag, mode (kLoad or kSave) and dir, which loads (and for
// kSave saves) the rules file of dir; returns the peak resident size in KiB that the child
// reports of itself.
long peakKibOf(const char* mode, const std::filesystem::path& dir);

// The peak resident size of this process since its exec, in KiB, or -1. Not getrusage's
// ru_maxrss: the kernel carries that over an exec from the process before, so a child
// exec'd from a fork would report at least what the benchmark held when it forked.
long ownPeakKib();

// The child's side. Returns the exit status.
int runChild(const std::string& mode, const std::filesystem::path& dir);

}  // namespace rules::bench
