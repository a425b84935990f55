/*
 * Changes the shared unit list in memory only, without saving; unit 7 ends with c7 and b7.
 */
#include "Edits.h"

#include <string>

#include "rules/Rules.h"

namespace reliability {

void applyEdits() {
    for (std::size_t i = 0; i < rules::CurrentUnits.size(); ++i) {
        rules::CurrentUnits[i].Cost = "c" + std::to_string(i);
        rules::CurrentUnits[i].BuildTime = "b" + std::to_string(i);
    }
}

}  // namespace reliability
