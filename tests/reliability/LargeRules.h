// Rules files built together with the content a save with applyEdits must give them, so the
// tests know the new bytes without asking the saver.
#pragma once

#include <cstddef>
#include <string>

namespace reliability {

struct RulesPair {
    std::string before;  // the file as the user has it
    std::string after;   // the same file saved with applyEdits
};

// Every catalogued section again and again, with lines of bytes above 0x7F and sections of
// other units among them, until the file holds at least `bytes` bytes. When longLine is not 0,
// the first section carries one line of that many bytes before its cost line.
RulesPair makeRulesPair(std::size_t bytes, std::size_t longLine = 0);

}  // namespace reliability
