// What "Change selected values" would do: for each value asked for, its new text, or why it
// is left as it is. Values are whole numbers here: the game reads them so, and a value that
// is not one is left alone rather than guessed at.
#pragma once

#include "rules/Rules.h"

#include <string>
#include <vector>

namespace app {

enum class ChangeHow { SetTo, Add, MultiplyByPercent };

struct ChangeRequest {
    ChangeHow how = ChangeHow::SetTo;
    long long amount = 0;   // for MultiplyByPercent, the percentage: 110 makes a tenth more
    long long roundTo = 0;  // a result goes to the nearest multiple of it; 0 or 1 for none
};

struct PlannedChange {
    int unit;
    rules::Field which;
    std::string from;
    std::string to;
};

struct SkippedValue {
    int unit;
    rules::Field which;
    std::string why;  // "not a whole number", "the result would be below 0", ...
};

struct ChangePlan {
    std::vector<PlannedChange> changes;  // only values whose text changes
    std::vector<SkippedValue> skipped;
};

struct ValueRef {
    int unit;
    rules::Field which;
};

ChangePlan planChanges(const rules::RulesDocument& values, const std::vector<ValueRef>& targets,
                       const ChangeRequest& request);

}  // namespace app
