/*
 * Builds two texts side by side, one line at a time: most lines go to both, while cost and
 * build-time lines of catalogued units differ. The edited values must match what applyEdits writes
 * for the same index, or a correct save would fail the comparison.
 */
#include "LargeRules.h"

#include "rules/Rules.h"

namespace reliability {

namespace {

// High bytes, none of them a carriage return or the 0x1A end mark.
std::string highBytes(std::size_t n, std::size_t seed) {
    std::string s(n, '\0');
    for (std::size_t k = 0; k < n; ++k) {
        // The remainder stays within 0 to 127, so each byte is 0x80 to 0xFF: k = 20 with seed 3
        // gives 143, then 15, then 0x8F.
        s[k] = static_cast<char>(0x80 + (k * 7 + seed) % 0x80);
    }
    return s;
}

void both(RulesPair& pair, const std::string& line) {
    pair.before.append(line).append("\r\n");
    pair.after.append(line).append("\r\n");
}

void changed(RulesPair& pair, const std::string& before, const std::string& after) {
    pair.before.append(before).append("\r\n");
    pair.after.append(after).append("\r\n");
}

void addUnitSection(RulesPair& pair, std::size_t unit, std::size_t round, std::size_t longLine) {
    const std::string n = std::to_string(unit);
    both(pair, rules::UnitCatalogue[unit].Header);
    both(pair, "Name = " + highBytes(12, unit + round));
    if (longLine > 0) {
        both(pair, "Description = " + highBytes(longLine, round));
    }
    // For unit 5 in round 2 the cost goes from 205 to c5.
    changed(pair, "Cost = " + std::to_string(round * 100 + unit), "Cost = c" + n);
    both(pair, "Armour = " + std::to_string(round) + " ; " + highBytes(20, round));
    changed(pair, "BuildTime = " + std::to_string(unit % 40), "BuildTime = b" + n);
    both(pair, "Speed = 12");
}

// Other units' cost and build-time lines are never touched.
void addOtherSection(RulesPair& pair, std::size_t unit, std::size_t round) {
    both(pair, "[Other" + std::to_string(round) + "_" + std::to_string(unit) + "]");
    both(pair, "Cost = 5");
    both(pair, "BuildTime=6");
    both(pair, "; " + highBytes(30, unit));
}

}  // namespace

RulesPair makeRulesPair(std::size_t bytes, std::size_t longLine) {
    RulesPair pair;
    // Size is checked only between whole rounds, so the text can exceed the request. An empty
    // catalogue would add nothing and never end the loop.
    for (std::size_t round = 0; pair.before.size() < bytes; ++round) {
        for (std::size_t unit = 0; unit < rules::UnitCatalogue.size(); ++unit) {
            addUnitSection(pair, unit, round, round == 0 && unit == 0 ? longLine : 0);
            addOtherSection(pair, unit, round);
        }
    }
    return pair;
}

}  // namespace reliability
