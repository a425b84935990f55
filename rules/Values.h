// What a cost or build-time value may hold, and the text conversions around it. Rules file
// values are 8-bit text, read as Latin-1; the editor's fields, the command line, CSV and JSON
// are Unicode, taken in as UTF-8. A value printed by one and given back to another is the same
// bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rules {

std::string latin1ToUtf8(std::string_view latin1);

// The length of the UTF-8 sequence that text starts with, 1 to 4; 0 when its first byte starts
// none: a continuation byte, a sequence cut short, an overlong form, a UTF-16 surrogate or a
// code point past U+10FFFF. An empty text gives 0 too.
std::size_t utf8SequenceLength(std::string_view text);

// Why a value cannot go into the rules file.
enum class ValueProblem {
    None,
    NotUtf8,
    OutsideLatin1,  // a character above U+00FF
    LineBreak,      // CR or LF: the file's line ends
    EndMark,        // 0x1A: ends the file for every reader of it
    Control,        // any other control character but tab, and DEL
};

struct Value {
    std::string bytes;  // Latin-1; empty when there is a problem
    ValueProblem problem = ValueProblem::None;
};

// The one value rule: a value is the rest of its line when the file is read back, so it must
// not end that line or the file, and the file holds Latin-1 bytes only. Other control
// characters (NUL, escape, ...) are refused too: the game reads text, and a value printed on a
// terminal must not be able to steer it. Tab is text. The bytes 0x80 to 0x9F stay allowed:
// they are letters in the code pages rules files are written in, and a value read from the
// file must go back unchanged.
Value valueFromUtf8(std::string_view utf8);

// Digits only, at least one: what the game reads as a cost or a build time. Values stay text
// and a save takes any other, but a modder should know.
bool isWholeNumber(std::string_view value);

// For messages: "holds a line break", ...
std::string_view describe(ValueProblem problem);

// ASCII case, for names the user types: file names and command-line words, never file content.
char asciiLower(char c);
std::string asciiLowered(std::string_view text);
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace rules
