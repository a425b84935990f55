/*
 * Surveys a rules file as it streams in and prints one row per finding; the exit code is kNegative
 * as soon as there is one.
 */
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/UnitRows.h"

namespace cli {

int runCheck(const Invocation& run, Io& io) {
    const rules::Survey survey =
        readThrough(resolve(run.path, run, io), io,
                    [](rules::RulesInput& input) { return rules::surveyRules(input); });
    Rows rows{{"line", "unit", "problem"}, {}};
    for (const rules::Finding& finding : survey.findings) {
        // A unit of 0 is a real catalogue index, so only a negative one leaves its cell empty.
        rows.cells.push_back({finding.line > 0 ? Cell(std::int64_t(finding.line)) : Cell(),
                              finding.unit >= 0 ? Cell(rules::qualifiedName(finding.unit)) : Cell(),
                              finding.text});
    }
    print(io.out, formatFor(run, io), rows);
    return rows.cells.empty() ? kOk : kNegative;
}

}  // namespace cli
