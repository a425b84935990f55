// Values given one after another, on a command line or in the rows of a changes file: the
// first text given for each value is kept, so that the same text again is no second change
// and another text is refused, since which of them the user meant is anybody's guess.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "rules/Fields.h"

namespace rules {

class GivenValues {
  public:
    struct Earlier {
        bool differs;       // it had another text
        std::string where;  // where it was given ("changes.csv:3"), empty on a command line
    };
    // Records bytes as given at where for the unit's value; the value as given before, when it
    // was.
    std::optional<Earlier> give(int unit, Field which, const std::string& bytes,
                                const std::string& where);

  private:
    std::map<std::pair<int, Field>, std::pair<std::string, std::string>> seen_;
};

// "Harkonnen/Scout cost is already given another value at changes.csv:3".
std::string givenAnotherValue(int unit, Field which, const GivenValues::Earlier& earlier);

}  // namespace rules
