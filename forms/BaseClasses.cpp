// TComponent, the base of non-visual objects such as menus, and TControl, the base of every
// widget, with the properties all widgets of our windows share.
#include "forms/BaseClasses.h"

#include <QWidget>

#include <stdexcept>

#include "forms/DockLayout.h"
#include "forms/Forms.h"

namespace forms {
namespace {

// Geometry limits: wide enough for any screen, narrow enough to catch garbage.
constexpr qint64 kMinPos = -32768;
// Also caps Width, Height and TabOrder, so changing it shifts those limits too.
constexpr qint64 kMaxPos = 32767;

// In the order of forms::Align.
const QList<QByteArray> kAlignNames = {"alNone", "alTop",   "alBottom",
                                       "alLeft", "alRight", "alClient"};

// Readers registered for TControl receive a plain QObject; a target that is no QWidget ends in an
// exception here instead of a null dereference in the reader.
QWidget* widget(QObject* target) {
    auto* w = qobject_cast<QWidget*>(target);
    if (!w) {
        throw std::invalid_argument("Not a control");
    }
    return w;
}

int position(const Value& v) {
    return int(integerValue(v, kMinPos, kMaxPos));
}
// Unlike a position, a size may not be negative: -1 passes as Left but throws as Width.
int extent(const Value& v) {
    return int(integerValue(v, 0, kMaxPos));
}

// Changes one role in a copy of the widget's current palette, so colours set by earlier calls
// survive.
void setColor(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

// Each property arrives on its own, so its reader keeps the other half of the pair: Left = 182 on
// a control at (0, 10) moves it to (182, 10).
void addGeometry(Registry& r) {
    r.addProperty("TControl", "Left", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        w->move(position(v), w->y());
    });
    r.addProperty("TControl", "Top", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        w->move(w->x(), position(v));
    });
    r.addProperty("TControl", "Width", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        w->resize(extent(v), w->height());
    });
    r.addProperty("TControl", "Height", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        w->resize(w->width(), extent(v));
    });
    r.addProperty("TControl", "Visible",
                  [](QObject* o, const Value& v, Loader&) { widget(o)->setVisible(boolValue(v)); });
}

void addLook(Registry& r) {
    r.addProperty("TControl", "Color", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        setColor(w, w->backgroundRole(), colorFromValue(v));
        // Without this, Qt leaves a plain child widget's background unpainted and the new colour
        // would not show.
        w->setAutoFillBackground(true);
    });
    r.addProperty("TControl", "Font.Name", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        QFont f = w->font();
        f.setFamily(fontFace(textValue(v)));
        w->setFont(f);
    });
    r.addProperty("TControl", "Font.Height", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        QFont f = w->font();
        // Both -11 and 11 give 11 pixels; 0 passes the range check but is refused by
        // pixelSizeFromFontHeight.
        f.setPixelSize(pixelSizeFromFontHeight(integerValue(v, -1000, 1000)));
        w->setFont(f);
    });
    r.addProperty("TControl", "Font.Color", [](QObject* o, const Value& v, Loader&) {
        // Labels draw with WindowText, edits with Text, buttons with ButtonText.
        QWidget* w = widget(o);
        const QColor c = colorFromValue(v);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            setColor(w, role, c);
        }
    });
    r.addProperty("TControl", "Hint",
                  [](QObject* o, const Value& v, Loader&) { widget(o)->setToolTip(textValue(v)); });
}

// The tab chain is the loader's to make once every control exists; docking is the parent's
// dock layout's.
void addArrangement(Registry& r) {
    r.addProperty("TControl", "TabOrder", [](QObject* o, const Value& v, Loader& loader) {
        loader.setTabOrder(widget(o), int(integerValue(v, 0, kMaxPos)));
    });
    r.addProperty("TControl", "Align", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        // The name's index is cast straight to the enum: "alLeft" is entry 3, which is
        // Align::Left.
        const auto align = Align(enumValue(v, kAlignNames));
        // alNone goes to the layout as well, since that is how a control is undocked; without a
        // parent it is accepted and does nothing.
        if (QWidget* parent = w->parentWidget()) {
            DockLayout::of(parent)->setAlign(w, align);
        } else if (align != Align::None) {
            throw std::invalid_argument("Only a control inside another can be aligned");
        }
    });
}

}  // namespace

// The classes come first because addProperty throws for an unknown one. Their empty factories mean
// a form file can't create either directly, only classes derived from them that bring a factory.
void registerBaseClasses(Registry& registry) {
    registry.addClass("TComponent", {}, {});
    registry.addClass("TControl", "TComponent", {});
    addGeometry(registry);
    addLook(registry);
    addArrangement(registry);
}

}  // namespace forms
