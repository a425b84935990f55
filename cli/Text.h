// Rules file values are 8-bit text, read as Latin-1; the command line, CSV and JSON are UTF-8.
// Everything krvn-rules prints is UTF-8, and every value it takes in is UTF-8 turned back
// into Latin-1 bytes, so a value printed by one command and given to another is the same bytes.
#pragma once

#include <string>
#include <string_view>

namespace cli {

std::string latin1ToUtf8(std::string_view latin1);

// Why a value cannot go into the rules file; the editor's Set refuses the same.
enum class ValueProblem {
    None,
    NotUtf8,
    OutsideLatin1,  // a character above U+00FF
    LineBreak,      // CR or LF: the file's line ends
    EndMark,        // 0x1A: ends the file for every reader of it
};

struct Value {
    std::string bytes;  // Latin-1
    ValueProblem problem = ValueProblem::None;
};

Value valueFromUtf8(std::string_view utf8);

// For messages: "holds a line break", ...
std::string_view describe(ValueProblem problem);

}  // namespace cli
