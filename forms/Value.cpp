/*
 * Builds the tagged values of properties and the error for a bad form; strings, identifiers and
 * binary data share the bytes field, so kind must be checked before using it.
 */
#include "forms/Forms.h"

namespace forms {

Value Value::fromInteger(qint64 v) {
    Value value;
    value.kind = Kind::Integer;
    value.integer = v;
    return value;
}

Value Value::fromString(const QByteArray& text) {
    Value value;
    value.kind = Kind::String;
    value.bytes = text;
    return value;
}

Value Value::fromIdentifier(const QByteArray& name) {
    Value value;
    value.kind = Kind::Identifier;
    value.bytes = name;
    return value;
}

Value Value::fromBinary(const QByteArray& data) {
    Value value;
    value.kind = Kind::Binary;
    value.bytes = data;
    return value;
}

// what() gives the parts joined as file:line: cause, in UTF-8.
FormError::FormError(const QString& file, int line, const QString& cause)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(cause).toStdString()),
      file_(file),
      line_(line),
      cause_(cause) {}

}  // namespace forms
