// VCL colours: a fixed colour is 0x00BBGGRR (blue in the high byte, the reverse of Qt's RGB);
// a system colour is a name whose value comes from the running application's palette.
#include <QGuiApplication>
#include <QPalette>

#include <stdexcept>

#include "forms/Forms.h"

namespace forms {
namespace {

struct Fixed {
    const char* name;
    quint32 bgr;
};

constexpr Fixed kFixed[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

struct System {
    const char* name;
    QPalette::ColorRole role;
};

constexpr System kSystem[] = {
    {"clBtnFace", QPalette::Button},      {"clBtnText", QPalette::ButtonText},
    {"clWindow", QPalette::Base},         {"clWindowText", QPalette::WindowText},
    {"clHighlight", QPalette::Highlight}, {"clHighlightText", QPalette::HighlightedText},
};

QColor fromBgr(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

QColor colorFromValue(const Value& value) {
    if (value.kind == Value::Kind::Integer) {
        return fromBgr(quint32(integerValue(value, 0, 0xFFFFFF)));
    }
    const QByteArray name = identifierValue(value);
    for (const Fixed& f : kFixed) {
        if (name == f.name) {
            return fromBgr(f.bgr);
        }
    }
    for (const System& s : kSystem) {
        if (name == s.name) {
            return QGuiApplication::palette().color(s.role);
        }
    }
    throw std::invalid_argument("Unknown colour " + name.left(40).toStdString());
}

}  // namespace forms
