/*
 * Creates form objects and adds typed properties to them, turning pictures into JPEG bytes on the
 * way. The setters only append, so properties keep the order of the calls, and setting one twice
 * leaves two entries.
 */
#include "FormBuilder.h"

#include <QBuffer>

#include <stdexcept>

namespace formgen {

using forms::Value;

forms::Object object(const char* name, const char* className) {
    forms::Object o;
    o.name = name;
    o.className = className;
    return o;
}

void setInteger(forms::Object& o, const char* property, qint64 value) {
    o.properties.append({property, Value::fromInteger(value)});
}

void setString(forms::Object& o, const char* property, const QByteArray& text) {
    o.properties.append({property, Value::fromString(text)});
}

// For bare names rather than quoted text: constants such as clBlack, event handlers and references
// to other components.
void setIdentifier(forms::Object& o, const char* property, const char* name) {
    o.properties.append({property, Value::fromIdentifier(name)});
}

void setBinary(forms::Object& o, const char* property, const QByteArray& data) {
    o.properties.append({property, Value::fromBinary(data)});
}

void setBounds(forms::Object& o, int left, int top, int width, int height) {
    setInteger(o, "Left", left);
    setInteger(o, "Top", top);
    setInteger(o, "Width", width);
    setInteger(o, "Height", height);
}

void setFont(forms::Object& o) {
    setString(o, "Font.Name", "MS Sans Serif");
    // A negative height measures the characters alone, without the internal leading.
    setInteger(o, "Font.Height", -11);
}

QByteArray jpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into bytes, which therefore has to outlive it. Quality is 90 out
    // of 100.
    if (!picture.save(&buffer, "JPG", 90)) {
        throw std::runtime_error("cannot write JPEG pictures (is Qt's jpeg plugin installed?)");
    }
    return bytes;
}

}  // namespace formgen
