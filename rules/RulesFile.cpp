/*
 * Lists a folder once, keeps the names that match without regard to ASCII case, and picks one by a
 * fixed preference, so the choice never depends on directory order.
 */
#include "rules/internal/RulesFile.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "rules/Errors.h"
#include "rules/Rules.h"
#include "rules/internal/SystemFiles.h"

namespace rules {

namespace {

constexpr std::string_view kPreferredNames[] = {"Rules.txt", "rules.txt"};

bool isRulesFileName(const std::string& name) {
    return sameIgnoringAsciiCase(name, "rules.txt");
}

}  // namespace

std::vector<std::string> rulesFileNames(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::string> names;
    // Stepping with increment(ec) rather than ++ puts a read error in ec instead of throwing; the
    // check after the loop then keeps a partial list from being returned.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isRulesFileName(name)) {
            names.push_back(std::move(name));
        }
    }
    if (ec) {
        throwFileError(ec);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string listedNames(const std::vector<std::string>& names) {
    return listed(names, " and ");
}

std::filesystem::path findRulesFile(const std::filesystem::path& dir) {
    const std::vector<std::string> names = rulesFileNames(dir);
    if (names.empty()) {
        return {};
    }
    for (std::string_view preferred : kPreferredNames) {
        if (std::find(names.begin(), names.end(), preferred) != names.end()) {
            return dir / preferred;
        }
    }
    // The names are sorted by byte, so of "rULES.txt" and "RULES.TXT" the second wins: 'R' is
    // 0x52, 'r' 0x72.
    return dir / names.front();
}

std::filesystem::path requireRulesFile(const std::filesystem::path& dir) {
    std::filesystem::path path = findRulesFile(dir);
    if (path.empty()) {
        throw EInOutError(kFileNotFound);
    }
    return path;
}

std::filesystem::path rulesFileAt(const std::filesystem::path& fileOrDir) {
    std::error_code ec;
    // When the path is missing or cannot be examined, is_directory gives false and the path comes
    // back unchanged, with no error raised here.
    return std::filesystem::is_directory(fileOrDir, ec) ? requireRulesFile(fileOrDir) : fileOrDir;
}

}  // namespace rules
