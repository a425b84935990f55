// Small helpers for building form trees in code.
#pragma once

#include "forms/Forms.h"

#include <QImage>

namespace formgen {

forms::Object object(const char* name, const char* className);

void setInteger(forms::Object& o, const char* property, qint64 value);
void setString(forms::Object& o, const char* property, const QByteArray& text);
void setIdentifier(forms::Object& o, const char* property, const char* name);
void setBinary(forms::Object& o, const char* property, const QByteArray& data);
void setBounds(forms::Object& o, int left, int top, int width, int height);
// The form files' font: "MS Sans Serif", 8 points (11 pixels).
void setFont(forms::Object& o);

// A picture as the form files store it: JPEG bytes.
QByteArray jpeg(const QImage& picture);

}  // namespace formgen
