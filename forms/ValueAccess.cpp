/*
 * Turns a parsed form value into the C++ type a caller expects, and throws std::invalid_argument
 * when the value does not fit. Kind checks come first, through expectKind, because integer carries
 * the payload of Integer values and bytes that of the other kinds. The narrower readers build on
 * the plain ones: textValue on stringValue, boolValue on enumValue and that on identifierValue.
 */
#include <stdexcept>

#include "forms/Forms.h"

namespace forms {
namespace {

const char* kindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Integer:
            return "an integer";
        case Value::Kind::String:
            return "a string";
        case Value::Kind::Identifier:
            return "an identifier";
        case Value::Kind::Binary:
            return "a binary block";
    }
    // Reached only when kind holds a number outside the enumeration; with no default case,
    // compilers can warn about a kind left out.
    return "a value";
}

void expectKind(const Value& value, Value::Kind kind) {
    if (value.kind != kind) {
        throw std::invalid_argument(std::string("Expected ") + kindName(kind) + ", found " +
                                    kindName(value.kind));
    }
}

}  // namespace

qint64 integerValue(const Value& value, qint64 min, qint64 max) {
    expectKind(value, Value::Kind::Integer);
    // Both bounds are allowed: for 0..255, 255 passes and 256 throws.
    if (value.integer < min || value.integer > max) {
        throw std::invalid_argument("Value " + std::to_string(value.integer) + " is not in " +
                                    std::to_string(min) + ".." + std::to_string(max));
    }
    return value.integer;
}

QByteArray stringValue(const Value& value) {
    expectKind(value, Value::Kind::String);
    return value.bytes;
}

QString textValue(const Value& value) {
    // Latin-1 maps each byte to the code point of the same number, so byte 0xE9 becomes U+00E9 and
    // no byte is rejected.
    return QString::fromLatin1(stringValue(value));
}

QByteArray identifierValue(const Value& value) {
    expectKind(value, Value::Kind::Identifier);
    return value.bytes;
}

QByteArray binaryValue(const Value& value) {
    expectKind(value, Value::Kind::Binary);
    return value.bytes;
}

int enumValue(const Value& value, const QList<QByteArray>& names) {
    const QByteArray name = identifierValue(value);
    // The match is exact, case included, and the position in names is the result, so reordering a
    // caller's list changes the numbers.
    const qsizetype index = names.indexOf(name);
    if (index < 0) {
        throw std::invalid_argument("Unknown value " + name.left(40).toStdString());
    }
    return int(index);
}

bool boolValue(const Value& value) {
    // "False" is index 0 and "True" index 1; another identifier throws instead of counting as
    // false.
    return enumValue(value, {"False", "True"}) == 1;
}

}  // namespace forms
