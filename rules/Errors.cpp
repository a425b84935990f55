/*
 * Turns run-time codes into the texts users see and builds the exceptions that carry them. Both
 * EInOutError constructors go through errorText, so a code reads the same with or without a cause.
 */
#include "rules/Errors.h"

#include <string>
#include <utility>

namespace rules {

std::string errorText(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 8:
            return "Not enough memory";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        case kNotAPlainFile:
            return "Not a plain file";
        case kSaveInProgress:
            return "File is being saved by another program";
        case kFileTooLarge:
            return "File too large";
        // Unnamed codes keep their number, so 7 gives "I/O error 7".
        default:
            return "I/O error " + std::to_string(code);
    }
}

EInOutError::EInOutError(int code) : std::runtime_error(errorText(code)), ErrorCode(code) {}

EInOutError::EInOutError(int code, const std::string& cause)
    : std::runtime_error(errorText(code) + ": " + cause), ErrorCode(code) {}

namespace {

// Each reason gets its own line above the closing sentence: "a" and "b" give three lines, an empty
// list just the last.
std::string joined(const std::vector<std::string>& reasons) {
    std::string text;
    for (const std::string& reason : reasons) {
        text += reason + "\n";
    }
    return text + "Nothing was written";
}

}  // namespace

// The base is initialised first, so joined() reads the parameter before it is moved into the
// member.
ENotWritten::ENotWritten(std::vector<std::string> reasons)
    : std::runtime_error(joined(reasons)), reasons(std::move(reasons)) {}

}  // namespace rules
