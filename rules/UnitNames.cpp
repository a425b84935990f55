#include "rules/UnitNames.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "rules/Catalogue.h"
#include "rules/Values.h"

namespace rules {

namespace {

int unitCount() {
    return static_cast<int>(UnitCatalogue.size());
}

std::optional<int> findQualified(std::string_view text) {
    const std::size_t slash = text.find('/');
    const Faction* faction = findFaction(withoutOuterSpaces(text.substr(0, slash)));
    if (faction == nullptr) {
        return std::nullopt;
    }
    const std::string_view wantedCaption = withoutOuterSpaces(text.substr(slash + 1));
    for (int i = faction->first; i <= faction->last && i < unitCount(); ++i) {
        if (sameIgnoringAsciiCase(caption(i), wantedCaption)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> findByHeader(std::string_view text) {
    for (int i = 0; i < unitCount(); ++i) {
        const std::string& header = UnitCatalogue[static_cast<std::size_t>(i)].Header;
        if (text == header ||
            sameIgnoringAsciiCase(withoutOuterSpaces(text), bareSection(header)) ||
            sameIgnoringAsciiCase(withoutOuterSpaces(text), withoutOuterSpaces(header))) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> findByDisplayName(std::string_view text) {
    for (int i = 0; i < unitCount(); ++i) {
        if (sameIgnoringAsciiCase(UnitCatalogue[static_cast<std::size_t>(i)].DisplayName,
                                  withoutOuterSpaces(text))) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string listed(const std::vector<std::string>& names, std::string_view beforeLast) {
    std::string text;
    for (std::size_t n = 0; n < names.size(); ++n) {
        text += n == 0 ? "" : n + 1 == names.size() ? beforeLast : ", ";
        text += names[n];
    }
    return text;
}

std::string_view withoutOuterSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view bareSection(std::string_view header) {
    header = withoutOuterSpaces(header);
    const std::size_t close = header.find(']');
    return close == std::string_view::npos ? header : header.substr(0, close + 1);
}

std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    // No distance is more than the longer text's length; past it, limit + 1 could overflow.
    limit = std::min(limit, a.size());
    const std::size_t past = limit + 1;
    if (a.size() - b.size() > limit) {
        return past;
    }
    // Rows go over the longer text, a row's cells over the shorter. A cell further than limit
    // from the diagonal lies on no path of cost limit or less, so only the band of 2 * limit + 1
    // cells round the diagonal is worked out, and no cell holds more than past; a cell right of
    // the band still holds its first row's value, which is past already.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = std::min(j, past);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t from = i > limit ? i - limit : 1;
        const std::size_t to = std::min(b.size(), i + limit);
        std::size_t diagonal = row[from - 1];
        row[from - 1] = from == 1 ? std::min(i, past) : past;
        std::size_t least = row[from - 1];
        for (std::size_t j = from; j <= to; ++j) {
            const std::size_t above = row[j];
            const std::size_t replaced =
                diagonal + (asciiLower(a[i - 1]) == asciiLower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, replaced, past});
            least = std::min(least, row[j]);
            diagonal = above;
        }
        if (least > limit) {
            return past;
        }
    }
    return row[b.size()];
}

std::optional<int> findUnit(std::string_view text) {
    // Headers first: one of them holds a comment with slashes.
    if (withoutOuterSpaces(text).starts_with('[')) {
        return findByHeader(text);
    }
    if (text.find('/') != std::string_view::npos) {
        return findQualified(text);
    }
    return findByDisplayName(text);
}

std::vector<std::string> suggestions(std::string_view text) {
    const std::string wanted = asciiLowered(withoutOuterSpaces(text));
    // Each unit scores by the closest of the names it goes by; a name that contains what was
    // typed ("scout" in "Faction/Scout") is as good as a near miss. A name is suggested only
    // within limit, so the distances need not be worked out past it: a name of megabytes is
    // told from every unit's names at once, by its length.
    const std::size_t limit = std::max<std::size_t>(2, wanted.size() / 3);
    std::vector<std::pair<std::size_t, int>> scored;
    for (int i = 0; i < unitCount(); ++i) {
        const auto& entry = UnitCatalogue[static_cast<std::size_t>(i)];
        const std::string names[] = {qualifiedName(i), entry.DisplayName,
                                     std::string(bareSection(entry.Header)),
                                     std::string(caption(i))};
        std::size_t best = limit + 1;
        for (const std::string& name : names) {
            const std::string lower = asciiLowered(name);
            best = std::min(best, editDistance(wanted, lower, limit));
            if (!wanted.empty() && lower.find(wanted) != std::string::npos) {
                best = std::min<std::size_t>(best, 1);
            }
        }
        if (best <= limit) {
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

std::string noSuchUnit(std::string_view text) {
    const std::string message = "no unit \"" + std::string(text) + "\"";
    const std::vector<std::string> near = suggestions(text);
    return near.empty() ? message : message + "; did you mean " + listed(near, " or ") + "?";
}

}  // namespace rules
