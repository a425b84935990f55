// The baseline of each rules file edited, kept in the settings, so that the next start on the
// same file compares with it again.
#pragma once

#include <filesystem>
#include <optional>

namespace app::RememberedBaselines {

// The baseline last used with the rules file edited; none when it had none.
std::optional<std::filesystem::path> of(const std::filesystem::path& edited);
// Remembers baseline for the rules file edited; none forgets it.
void remember(const std::filesystem::path& edited,
              const std::optional<std::filesystem::path>& baseline);

}  // namespace app::RememberedBaselines
