// Measuring the peak memory of a save in a fresh process, so that nothing the benchmark
// itself holds counts.
#pragma once

#include <filesystem>

namespace rules::bench {

inline constexpr char kSaveChildFlag[] = "--save-in-child";

// Runs this program again with kSaveChildFlag and dir, which saves the rules file of dir;
// returns the child's peak resident size in KiB.
long PeakKibOfSave(const std::filesystem::path& dir);

// The child's side: loads and saves the rules file of dir. Returns the exit status.
int RunSaveChild(const std::filesystem::path& dir);

}  // namespace rules::bench
