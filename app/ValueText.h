// A value as the user may safely read it, whatever it holds.
#pragma once

#include <QString>

#include <string_view>

namespace app {

// The text with what would not show as itself written out: a control character (C0, DEL and
// C1, a tab among them) as \xNN, a character above U+00FF as \u{NNNN}, and a backslash
// doubled, so that a line break or an escape sequence in an imported value reads as such and
// two values that differ there read apart.
QString escapedValue(const QString& text);
// The same of UTF-8 text, as a changes file holds it.
QString escapedUtf8Value(std::string_view utf8);

}  // namespace app
