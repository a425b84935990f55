/*
 * Turns words into assignments, checks them against the catalogue and against one another, and
 * hands the resulting changes to writeValues. In the reader, a word without "=" names the unit for
 * the assignments that follow it. The run goes on past a bad assignment so that one call reports
 * them all, and code keeps the highest failure code seen.
 */
#include <algorithm>

#include "cli/FieldWords.h"
#include "cli/Output.h"
#include "cli/Units.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/Write.h"
#include "rules/GivenValues.h"

namespace cli {

namespace {

// "cost=V" or another value's name and "=V", whatever the case of the name.
bool isAssignment(const std::string& word) {
    const std::size_t equals = word.find('=');
    return equals != std::string::npos && fieldNamed(word.substr(0, equals)).has_value();
}

}  // namespace

void readSet(const std::vector<std::string>& words, Invocation& run) {
    // The path is left out when the second word is already an assignment. A path may hold "="
    // ("mods/a=b"): only a word that sets a value is an assignment there.
    std::size_t at = 0;
    // "Rules.txt Tank cost=5" takes Rules.txt as the path and starts at word 1; "Tank cost=5"
    // starts at word 0. In "Tank x=5", where x names no value, the test for "=" keeps Tank from
    // being taken as a path, so the error below is about x.
    if (words.size() >= 2 && !isAssignment(words[0]) && !isAssignment(words[1]) &&
        words[1].find('=') == std::string::npos) {
        run.path = words[0];
        at = 1;
    }
    std::string unit;
    // Starts true so that the first unit is not mistaken for one that follows a unit without a
    // value.
    bool assigned = true;
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            if (!assigned) {
                throw UsageError{"set: no " +
                                 fieldWords(&rules::FieldInfo::name, ", ", " or ", "=V") +
                                 " for \"" + unit + "\""};
            }
            unit = word;
            assigned = false;
            continue;
        }
        if (unit.empty()) {
            throw UsageError{"set: \"" + word + "\" comes before any UNIT"};
        }
        const std::optional<rules::Field> which = fieldNamed(word.substr(0, equals));
        if (!which) {
            throw UsageError{"set: \"" + word + "\" sets neither " +
                             fieldWords(&rules::FieldInfo::name, " nor ", " nor ")};
        }
        // The unit stays set for further assignments. The value is all that follows the first "=",
        // so it may be empty or hold "=" itself.
        run.assignments.push_back({unit, *which, word.substr(equals + 1)});
        assigned = true;
    }
    // assigned is false here when the last word is a unit with nothing after it, as in "Tank
    // cost=5 Truck".
    if (run.assignments.empty() || !assigned) {
        throw grammarError(run);
    }
    if (run.path == "-") {
        throw UsageError{"set writes the rules file, so it cannot be standard input"};
    }
}

int runSet(const Invocation& run, Io& io) {
    int code = kOk;
    auto fail = [&](int failure, const std::string& message) {
        printLine(io.err, "krvn-rules: " + message);
        code = std::max(code, failure);
    };
    std::vector<rules::GivenValue> changes;
    rules::GivenValues given;
    for (const Assignment& assignment : run.assignments) {
        const std::optional<int> unit = rules::findUnit(assignment.unit);
        if (!unit) {
            fail(kNegative, rules::noSuchUnit(assignment.unit));
            continue;
        }
        rules::Value value = rules::valueFromUtf8(assignment.value);
        if (value.problem != rules::ValueProblem::None) {
            fail(kInvalidInput, rules::describeRefusal(*unit, assignment.which, value.problem));
            continue;
        }
        // give has to see the bytes before the push_back below moves them out.
        if (const auto earlier = given.give(*unit, assignment.which, value.bytes, {})) {
            // The same text again is no second change.
            if (earlier->differs) {
                fail(kUsage, rules::givenAnotherValue(*unit, assignment.which, *earlier));
            }
            continue;
        }
        changes.push_back({0, *unit, assignment.which, std::move(value.bytes)});
    }
    // Stopping here means that no file is looked up or read while a value is refused.
    if (code != kOk) {
        return code;
    }
    // Runs only when writeValues has not already saved in its single pass. Each change that cannot
    // be written is reported, and even one of them keeps write from being called.
    return writeValues(run, io, changes, [&](Target& target) {
        for (const rules::GivenValue& change : changes) {
            if (const auto problem =
                    target.document.whyNotWritable(change.unit, change.which, target.source.name)) {
                fail(kNegative, *problem);
            }
        }
        return code != kOk ? code : write(run, io, target, changes);
    });
}

}  // namespace cli
