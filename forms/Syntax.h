// Character classes shared by the parser and the writer, so that what one writes the other
// reads.
#pragma once

#include <QByteArray>

namespace forms::syntax {

inline bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool isIdentChar(char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}
inline bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

inline bool isIdentifier(const QByteArray& text) {
    if (text.isEmpty() || !isIdentStart(text[0])) {
        return false;
    }
    for (char c : text) {
        if (!isIdentChar(c)) {
            return false;
        }
    }
    return true;
}

// Identifiers joined by dots: Font.Name, Items.Headers.
inline bool isPropertyName(const QByteArray& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QByteArray& part : text.split('.')) {
        if (!isIdentifier(part)) {
            return false;
        }
    }
    return true;
}

}  // namespace forms::syntax
