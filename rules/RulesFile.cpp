#include "rules/RulesFile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "rules/FileError.h"
#include "rules/Rules.h"

namespace rules {

namespace {

constexpr std::string_view kPreferredNames[] = {"Rules.txt", "rules.txt"};

bool IsRulesFileName(const std::string& name) {
    constexpr std::string_view kLower = "rules.txt";
    return std::equal(name.begin(), name.end(), kLower.begin(), kLower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace

std::filesystem::path FindRulesFile(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsRulesFileName(name)) {
            names.push_back(std::move(name));
        }
    }
    if (ec) {
        ThrowErrno(ec.value());
    }
    if (names.empty()) {
        return {};
    }
    for (std::string_view preferred : kPreferredNames) {
        if (std::find(names.begin(), names.end(), preferred) != names.end()) {
            return dir / preferred;
        }
    }
    return dir / *std::min_element(names.begin(), names.end());
}

std::filesystem::path RequireRulesFile(const std::filesystem::path& dir) {
    std::filesystem::path path = FindRulesFile(dir);
    if (path.empty()) {
        throw EInOutError(CodeForErrno(ENOENT));
    }
    return path;
}

std::filesystem::path RulesFileAt(const std::filesystem::path& fileOrDir) {
    std::error_code ec;
    return std::filesystem::is_directory(fileOrDir, ec) ? RequireRulesFile(fileOrDir) : fileOrDir;
}

bool HasUnsavedValues() {
    for (std::size_t i = 0; i < CurrentUnits.size() && i < FileUnits.size(); ++i) {
        if (CurrentUnits[i].Cost != FileUnits[i].Cost ||
            CurrentUnits[i].BuildTime != FileUnits[i].BuildTime) {
            return true;
        }
    }
    return false;
}

void RequirePlainFile(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        ThrowErrno(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        throw EInOutError(kNotAPlainFile);
    }
}

UniqueFd OpenForReading(const std::filesystem::path& path) {
    // Refused before opening where possible: opening some devices already does something.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        RequirePlainFile(st);
    }
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) {
        ThrowErrno(errno);
    }
    RequirePlainFile(st);
    return fd;
}

}  // namespace rules
