#include "rules/Matching.h"

#include <algorithm>

#include "rules/Rules.h"

namespace rules {

int MatchHeader(std::string_view line, int from) {
    // Every catalogue header is a header line, so the many lines that are not can skip the
    // comparison with all 86 headers.
    if (!IsHeaderLine(line)) {
        return -1;
    }
    const auto count =
        static_cast<int>(std::min({UnitCatalogue.size(), CurrentUnits.size(), LoadedUnits.size()}));
    for (int i = std::max(from, 0); i < count; ++i) {
        if (UnitCatalogue[static_cast<std::size_t>(i)].Header == line) {
            return i;
        }
    }
    return -1;
}

}  // namespace rules
