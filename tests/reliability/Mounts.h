// Mounts for the fault tests, made in a mount namespace of the test process's own so that
// nothing outside it sees them and they vanish with the process.
#pragma once

#include <filesystem>
#include <string>

namespace reliability {

// Moves this process into a private mount namespace. Returns an empty string, or why it
// cannot (no CAP_SYS_ADMIN, say).
std::string enterPrivateMounts();

// A mount on a folder, taken off again (lazily) when it goes out of scope.
class ScopedMount {
  public:
    // A tmpfs of `bytes` bytes on dir.
    static ScopedMount tmpfs(const std::filesystem::path& dir, std::size_t bytes);
    // path (a folder or a file) bound onto itself read-only.
    static ScopedMount ReadOnly(const std::filesystem::path& path);
    // path bound onto itself, writable.
    static ScopedMount bound(const std::filesystem::path& path);

    ScopedMount(ScopedMount&& other) noexcept;
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount();

    // Empty when the mount worked, else what failed.
    const std::string& error() const { return error_; }

  private:
    ScopedMount(std::filesystem::path path, std::string error);
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace reliability
