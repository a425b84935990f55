// A fresh folder for a test's files, removed with everything in it at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace rules::test {

class TempDir {
  public:
    TempDir() {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto path =
                std::filesystem::temp_directory_path() / ("rules-test-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(path, ec)) {
                path_ = path;
            }
        }
        if (path_.empty()) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins lines, each ended with CR LF, the way the saver writes them.
inline std::string crLf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) {
        out.append(line).append("\r\n");
    }
    return out;
}

// A rules file of one catalogued section with its cost line.
inline std::string section(const std::string& cost) {
    return "[ATScout]\r\nCost = " + cost + "\r\n";
}

// The names of what a folder holds.
inline std::set<std::string> names(const std::filesystem::path& dir) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

}  // namespace rules::test
