/*
 * Turns text between Latin-1 and UTF-8 and decides whether a typed value may go into a rules file.
 * valueFromUtf8 steps over non-ASCII input by the length utf8SequenceLength gives, narrows it to
 * Latin-1 and then checks the resulting bytes; describe words the outcome for a message. The case
 * helpers change only A to Z and take no locale into account. Nothing here keeps state between
 * calls.
 */
#include "rules/Values.h"

#include <algorithm>

namespace rules {

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            // The top two bits go into the lead byte and the low six into the continuation byte:
            // 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

std::size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto b = static_cast<unsigned char>(text[0]);
    if (b < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms, so they get 0. Bytes above 0xF4 fall into the
    // three-byte case here, and the next check has to turn them away.
    const std::size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (b > 0xF4 || length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const auto second = static_cast<unsigned char>(text[1]);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) ||
        (b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

Value valueFromUtf8(std::string_view utf8) {
    Value value;
    std::string& out = value.bytes;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(utf8[i]);
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(utf8.substr(i));
        if (length == 0) {
            // Returns at once, even if OutsideLatin1 was noted earlier.
            return {{}, ValueProblem::NotUtf8};
        }
        // Only two-byte sequences up to 0xC3 stay below U+0100. Past it the scan goes on: a
        // later byte that is not UTF-8 at all says more than this one.
        if (length > 2 || b > 0xC3) {
            value.problem = ValueProblem::OutsideLatin1;
        } else {
            // The reverse of latin1ToUtf8: 0xC3 0xA9 gives (3 << 6) | 0x29, which is 0xE9.
            out.push_back(static_cast<char>(((b & 0x1F) << 6) |
                                            (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
        }
        i += length;
    }
    if (value.problem != ValueProblem::None) {
        // By now out lacks the characters that did not fit, so the partial text must not be handed
        // back.
        value.bytes.clear();
        return value;
    }
    // These bytes are below 0x20 too, so this pass comes before the general one: 0x01 followed by
    // LF reports LineBreak, not Control.
    for (const char c : out) {
        if (c == '\r' || c == '\n') {
            return {{}, ValueProblem::LineBreak};
        }
        if (c == '\x1A') {
            return {{}, ValueProblem::EndMark};
        }
    }
    for (const char c : out) {
        // Where char is signed, 0x80 and up would be negative and count as below 0x20 without this
        // cast.
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\t') || b == 0x7F) {
            return {{}, ValueProblem::Control};
        }
    }
    return value;
}

bool isWholeNumber(std::string_view value) {
    // all_of is true for an empty range, hence the separate test. A sign, a space or a decimal
    // point fails; length is not limited.
    return !value.empty() &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view describe(ValueProblem problem) {
    switch (problem) {
        case ValueProblem::None:
            return "is valid";
        case ValueProblem::NotUtf8:
            return "is not UTF-8 text";
        case ValueProblem::OutsideLatin1:
            return "has a character above U+00FF, which Latin-1 cannot hold";
        case ValueProblem::LineBreak:
            return "holds a line break";
        case ValueProblem::EndMark:
            return "holds the end-of-file character 0x1A";
        case ValueProblem::Control:
            return "holds a control character (of those, only tab is allowed)";
    }
    return "is invalid";
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiLower);
    return out;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Given both ends, equal returns false for texts of different lengths instead of reading past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace rules
