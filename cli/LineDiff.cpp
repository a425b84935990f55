#include "cli/LineDiff.h"

#include <algorithm>
#include <map>
#include <vector>

#include "cli/Output.h"
#include "rules/Rules.h"

namespace cli {

namespace {

constexpr std::size_t kContext = 3;

// "@@ -10,7 +10,7 @@": a range of length 0 names the line before it.
std::string hunkRange(std::size_t first, std::size_t length) {
    return std::to_string(length == 0 ? first : first + 1) + "," + std::to_string(length);
}

// For each line, the catalogued unit whose section it is in, or -1: the section of the last
// header line above it (one starting with "[" or " [", as the loader has it), when that header
// is a unit's.
std::vector<int> sectionUnits(const std::vector<std::string>& lines) {
    std::map<std::string_view, int> units;
    for (std::size_t i = 0; i < rules::UnitCatalogue.size(); ++i) {
        units.emplace(rules::UnitCatalogue[i].Header, static_cast<int>(i));
    }
    std::vector<int> unitOf(lines.size(), -1);
    int current = -1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.starts_with('[') || line.starts_with(" [")) {
            const auto found = units.find(line);
            current = found == units.end() ? -1 : found->second;
        }
        unitOf[n] = current;
    }
    return unitOf;
}

}  // namespace

std::string unifiedDiff(std::string_view before, std::string_view after, std::string_view name) {
    const std::vector<std::string> a = rules::rulesLines(before);
    const std::vector<std::string> b = rules::rulesLines(after);
    std::vector<std::size_t> changed;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t n = 0; n < common; ++n) {
        if (a[n] != b[n]) {
            changed.push_back(n);
        }
    }
    // Should a save ever add or drop lines, its tail is shown whole rather than misaligned.
    const bool tail = a.size() != b.size();
    if (changed.empty() && !tail) {
        return {};
    }
    // Every line is the file's, as its name is: each goes out as one line, shown as the terminal
    // may take it.
    std::string out;
    auto line = [&out](std::string_view prefix, std::string_view text) {
        out.append(prefix).append(printable(text)).push_back('\n');
    };
    auto fileLine = [&line](std::string_view prefix, const std::string& latin1) {
        line(prefix, rules::latin1ToUtf8(latin1));
    };
    line("--- ", name);
    line("+++ ", name);
    const std::vector<int> unitOf = sectionUnits(a);
    auto hunk = [&](std::size_t from, std::size_t toA, std::size_t toB,
                    const std::vector<std::size_t>& lines) {
        // Like diff -p's function names: the units the hunk changes, by display name.
        std::string units;
        std::vector<int> named;
        for (const std::size_t at : lines) {
            const int unit = at < unitOf.size() ? unitOf[at] : -1;
            if (unit >= 0 && std::find(named.begin(), named.end(), unit) == named.end()) {
                named.push_back(unit);
                units += (units.empty() ? " " : ", ") +
                         rules::latin1ToUtf8(
                             rules::UnitCatalogue[static_cast<std::size_t>(unit)].DisplayName);
            }
        }
        line("@@ -" + hunkRange(from, toA - from) + " +" + hunkRange(from, toB - from) + " @@",
             units);
        std::size_t n = from;
        for (const std::size_t at : lines) {
            for (; n < at; ++n) {
                fileLine(" ", a[n]);
            }
            if (at < common) {
                fileLine("-", a[at]);
                fileLine("+", b[at]);
                n = at + 1;
            }
        }
        for (; n < std::min(toA, common); ++n) {
            fileLine(" ", a[n]);
        }
        for (std::size_t k = std::max(n, common); k < toA; ++k) {
            fileLine("-", a[k]);
        }
        for (std::size_t k = std::max(n, common); k < toB; ++k) {
            fileLine("+", b[k]);
        }
    };
    // Changed lines whose context overlaps share a hunk.
    std::size_t i = 0;
    while (i < changed.size()) {
        const std::size_t from = changed[i] >= kContext ? changed[i] - kContext : 0;
        std::vector<std::size_t> group{changed[i]};
        while (i + 1 < changed.size() && changed[i + 1] - changed[i] <= 2 * kContext) {
            group.push_back(changed[++i]);
        }
        ++i;
        const std::size_t end = group.back() + 1 + kContext;
        if (tail && i == changed.size() && end >= common) {
            hunk(from, a.size(), b.size(), group);
            return out;
        }
        hunk(from, std::min(end, a.size()), std::min(end, b.size()), group);
    }
    if (tail) {
        const std::size_t from = common >= kContext ? common - kContext : 0;
        hunk(from, a.size(), b.size(), {});
    }
    return out;
}

}  // namespace cli
