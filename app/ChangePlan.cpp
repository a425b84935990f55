/*
 * Works out a bulk change without touching the document: each target is checked for being
 * writable, then for being a number where the arithmetic needs one, then computed and tested for
 * range. The outcome lands in either the changes or the skipped list of the plan, in target order,
 * except that a value whose text would stay the same appears in neither.
 */
#include "ChangePlan.h"

#include <cmath>
#include <optional>

namespace app {

namespace {

// The result as a whole number, or nothing when it is past what a value holds sensibly.
std::optional<long long> compute(long long value, const ChangeRequest& request) {
    double result = 0;
    switch (request.how) {
        case ChangeHow::SetTo:
            result = double(request.amount);
            break;
        case ChangeHow::Add:
            result = double(value) + double(request.amount);
            break;
        case ChangeHow::MultiplyByPercent:
            result = double(value) * double(request.amount) / 100.0;
            break;
    }
    // Rounding to the multiple works on the unrounded result: 55 at 110 percent is 60.5, and with
    // roundTo 5 that is 12.1 steps, so 12, giving 60. Without a multiple, the rounding below makes
    // it 61, as std::round takes halves away from zero.
    if (request.roundTo > 1) {
        result = std::round(result / double(request.roundTo)) * double(request.roundTo);
    }
    result = std::round(result);
    // Checked before the cast, which is undefined for a double outside the range of long long.
    if (!std::isfinite(result) || std::fabs(result) > 1e15) {
        return std::nullopt;
    }
    return static_cast<long long>(result);
}

}  // namespace

ChangePlan planChanges(const rules::RulesDocument& values, const std::vector<ValueRef>& targets,
                       const ChangeRequest& request) {
    ChangePlan plan;
    for (const ValueRef& target : targets) {
        if (const auto why = values.whyNotWritable(target.unit, target.which, "the rules file")) {
            plan.skipped.push_back({target.unit, target.which, "cannot be written: " + *why});
            continue;
        }
        const std::string& now = rules::valueOf(values.current(target.unit), target.which);
        // Set to needs no number to start from; the others do.
        if (request.how != ChangeHow::SetTo && !rules::isWholeNumber(now)) {
            plan.skipped.push_back({target.unit, target.which, "not a whole number"});
            continue;
        }
        // Digits past what a number holds are no value to compute with.
        const bool huge = now.size() > 15;
        // At most 15 characters reach std::stoll, so it cannot overflow. For SetTo it is not
        // called at all, since the present text may not be a number.
        const std::optional<long long> result =
            huge ? std::nullopt
                 : compute(request.how == ChangeHow::SetTo ? 0 : std::stoll(now), request);
        if (!result) {
            plan.skipped.push_back({target.unit, target.which, "the result is too large"});
        } else if (*result < 0) {
            plan.skipped.push_back({target.unit, target.which, "the result would be below 0"});
        } else if (std::string to = std::to_string(*result); to != now) {
            plan.changes.push_back({target.unit, target.which, now, std::move(to)});
        }
    }
    return plan;
}

}  // namespace app
