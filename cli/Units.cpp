#include "cli/Units.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace cli {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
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
std::string_view BracketPart(std::string_view header) {
    header = Trimmed(header);
    const std::size_t close = header.find(']');
    return close == std::string_view::npos ? header : header.substr(0, close + 1);
}

int UnitCount() {
    return static_cast<int>(rules::UnitCatalogue.size());
}

std::optional<int> FindQualified(std::string_view text) {
    const std::size_t slash = text.find('/');
    const Faction* faction = FindFaction(Trimmed(text.substr(0, slash)));
    if (faction == nullptr) {
        return std::nullopt;
    }
    const std::string_view caption = Trimmed(text.substr(slash + 1));
    for (int i = faction->Range.first; i <= faction->Range.last && i < UnitCount(); ++i) {
        if (SameIgnoringCase(Caption(i), caption)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> FindByHeader(std::string_view text) {
    for (int i = 0; i < UnitCount(); ++i) {
        const std::string& header = rules::UnitCatalogue[static_cast<std::size_t>(i)].Header;
        if (text == header || SameIgnoringCase(Trimmed(text), BracketPart(header)) ||
            SameIgnoringCase(Trimmed(text), Trimmed(header))) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> FindByDisplayName(std::string_view text) {
    for (int i = 0; i < UnitCount(); ++i) {
        if (SameIgnoringCase(rules::UnitCatalogue[static_cast<std::size_t>(i)].DisplayName,
                             Trimmed(text))) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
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
                               diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

const Faction* FindFaction(std::string_view name) {
    for (const Faction& faction : kFactions) {
        if (SameIgnoringCase(faction.Name, name)) {
            return &faction;
        }
    }
    return nullptr;
}

const Faction& FactionOf(int unit) {
    for (const Faction& faction : kFactions) {
        if (unit >= faction.Range.first && unit <= faction.Range.last) {
            return faction;
        }
    }
    // The ranges cover the whole catalogue; an index past them is a caller's fault.
    return kFactions[std::size(kFactions) - 1];
}

std::string_view Caption(int unit) {
    const std::string& name = rules::UnitCatalogue[static_cast<std::size_t>(unit)].DisplayName;
    return std::string_view(name).substr(name.empty() ? 0 : 1);
}

std::string QualifiedName(int unit) {
    return std::string(FactionOf(unit).Name) + "/" + std::string(Caption(unit));
}

std::optional<int> FindUnit(std::string_view text) {
    // Headers first: one of them holds a comment with slashes.
    if (Trimmed(text).starts_with('[')) {
        return FindByHeader(text);
    }
    if (text.find('/') != std::string_view::npos) {
        return FindQualified(text);
    }
    return FindByDisplayName(text);
}

std::vector<std::string> Suggestions(std::string_view text) {
    const std::string wanted = Lowered(Trimmed(text));
    // Each unit scores by the closest of the names it goes by; a name that contains what was
    // typed ("scout" in "Harkonnen/Scout") is as good as a near miss.
    std::vector<std::pair<std::size_t, int>> scored;
    for (int i = 0; i < UnitCount(); ++i) {
        const auto& entry = rules::UnitCatalogue[static_cast<std::size_t>(i)];
        const std::string names[] = {QualifiedName(i), entry.DisplayName,
                                     std::string(BracketPart(entry.Header)),
                                     std::string(Caption(i))};
        std::size_t best = wanted.size() + 100;
        for (const std::string& name : names) {
            const std::string lowered = Lowered(name);
            best = std::min(best, EditDistance(wanted, lowered));
            if (!wanted.empty() && lowered.find(wanted) != std::string::npos) {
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
        out.push_back(QualifiedName(scored[n].second));
    }
    return out;
}

}  // namespace cli
