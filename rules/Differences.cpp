/*
 * Compares the current values of two documents unit by unit, as text, so "100" and "0100" differ.
 * Both functions walk the units of the first document and index the second with the same numbers,
 * which gives results in catalogue order.
 */
#include "rules/Differences.h"

#include <algorithm>

namespace rules {

std::vector<ValueChange> differingValues(const RulesDocument& a, const RulesDocument& b) {
    std::vector<ValueChange> values;
    for (int unit = 0; unit < a.unitCount(); ++unit) {
        for (const FieldInfo& field : kFields) {
            if (valueOf(a.current(unit), field.id) != valueOf(b.current(unit), field.id)) {
                values.push_back({unit, field.id});
            }
        }
    }
    return values;
}

std::vector<int> differingUnits(const RulesDocument& a, const RulesDocument& b) {
    std::vector<int> units;
    for (int unit = 0; unit < a.unitCount(); ++unit) {
        const bool valueDiffers =
            std::any_of(kFields.begin(), kFields.end(), [&](const FieldInfo& field) {
                return valueOf(a.current(unit), field.id) != valueOf(b.current(unit), field.id);
            });
        // Presence counts by itself: a section whose values are all empty differs from no section,
        // though differingValues lists nothing for it.
        if (a.found(unit) != b.found(unit) || valueDiffers) {
            units.push_back(unit);
        }
    }
    return units;
}

}  // namespace rules
