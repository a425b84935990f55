#include "cli/Units.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace cli {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// "[GUNIABTank]" of "[GUNIABTank] //this unit needs ...", "[ATMongoose]" of " [ATMongoose]":
// what a person types for a header.
std::string_view bracketPart(std::string_view header) {
    header = trimmed(header);
    const std::size_t close = header.find(']');
    return close == std::string_view::npos ? header : header.substr(0, close + 1);
}

int unitCount() {
    return static_cast<int>(rules::UnitCatalogue.size());
}

std::optional<int> findQualified(std::string_view text) {
    const std::size_t slash = text.find('/');
    const Faction* faction = findFaction(trimmed(text.substr(0, slash)));
    if (faction == nullptr) {
        return std::nullopt;
    }
    const std::string_view wantedCaption = trimmed(text.substr(slash + 1));
    for (int i = faction->range.first; i <= faction->range.last && i < unitCount(); ++i) {
        if (sameIgnoringCase(caption(i), wantedCaption)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> findByHeader(std::string_view text) {
    for (int i = 0; i < unitCount(); ++i) {
        const std::string& header = rules::UnitCatalogue[static_cast<std::size_t>(i)].Header;
        if (text == header || sameIgnoringCase(trimmed(text), bracketPart(header)) ||
            sameIgnoringCase(trimmed(text), trimmed(header))) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> findByDisplayName(std::string_view text) {
    for (int i = 0; i < unitCount(); ++i) {
        if (sameIgnoringCase(rules::UnitCatalogue[static_cast<std::size_t>(i)].DisplayName,
                             trimmed(text))) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

const Faction* findFaction(std::string_view name) {
    for (const Faction& faction : kFactions) {
        if (sameIgnoringCase(faction.name, name)) {
            return &faction;
        }
    }
    return nullptr;
}

const Faction& factionOf(int unit) {
    for (const Faction& faction : kFactions) {
        if (unit >= faction.range.first && unit <= faction.range.last) {
            return faction;
        }
    }
    // The ranges cover the whole catalogue; an index past them is a caller's fault.
    return kFactions[std::size(kFactions) - 1];
}

std::string_view caption(int unit) {
    const std::string& name = rules::UnitCatalogue[static_cast<std::size_t>(unit)].DisplayName;
    return std::string_view(name).substr(name.empty() ? 0 : 1);
}

std::string qualifiedName(int unit) {
    return std::string(factionOf(unit).name) + "/" + std::string(caption(unit));
}

std::optional<int> findUnit(std::string_view text) {
    // Headers first: one of them holds a comment with slashes.
    if (trimmed(text).starts_with('[')) {
        return findByHeader(text);
    }
    if (text.find('/') != std::string_view::npos) {
        return findQualified(text);
    }
    return findByDisplayName(text);
}

std::vector<std::string> suggestions(std::string_view text) {
    const std::string wanted = lowered(trimmed(text));
    // Each unit scores by the closest of the names it goes by; a name that contains what was
    // typed ("scout" in "Harkonnen/Scout") is as good as a near miss.
    std::vector<std::pair<std::size_t, int>> scored;
    for (int i = 0; i < unitCount(); ++i) {
        const auto& entry = rules::UnitCatalogue[static_cast<std::size_t>(i)];
        const std::string names[] = {qualifiedName(i), entry.DisplayName,
                                     std::string(bracketPart(entry.Header)),
                                     std::string(caption(i))};
        std::size_t best = wanted.size() + 100;
        for (const std::string& name : names) {
            const std::string lower = lowered(name);
            best = std::min(best, editDistance(wanted, lower));
            if (!wanted.empty() && lower.find(wanted) != std::string::npos) {
                best = std::min<std::size_t>(best, 1);
            }
        }
        if (best <= std::max<std::size_t>(2, wanted.size() / 3)) {
            scored.emplace_back(best, i);
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (std::size_t n = 0; n < scored.size() && n < 3; ++n) {
        out.push_back(qualifiedName(scored[n].second));
    }
    return out;
}

}  // namespace cli
