// TComponent, the base of non-visual objects such as menus, and TControl, the base of every
// widget, with the properties all widgets of our windows share.
#include "forms/BaseClasses.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <stdexcept>

#include "forms/DockLayout.h"
#include "forms/Forms.h"

namespace forms {
namespace {

// Geometry limits: wide enough for any screen, narrow enough to catch garbage.
constexpr qint64 kMinPos = -32768;
constexpr qint64 kMaxPos = 32767;

// In the order of forms::Align.
const QList<QByteArray> kAlignNames = {"alNone", "alTop",   "alBottom",
                                       "alLeft", "alRight", "alClient"};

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
int extent(const Value& v) {
    return int(integerValue(v, 0, kMaxPos));
}

void setColor(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

QColor fontColor(QWidget* w) {
    return w->palette().color(w->foregroundRole());
}

void addGeometry(Registry& r) {
    r.addProperty(
        "TControl", "Left",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            w->move(position(v), w->y());
        },
        [](QObject* o) { return Value::fromInteger(widget(o)->x()); });
    r.addProperty(
        "TControl", "Top",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            w->move(w->x(), position(v));
        },
        [](QObject* o) { return Value::fromInteger(widget(o)->y()); });
    r.addProperty(
        "TControl", "Width",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            w->resize(extent(v), w->height());
        },
        [](QObject* o) { return Value::fromInteger(widget(o)->width()); });
    r.addProperty(
        "TControl", "Height",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            w->resize(w->width(), extent(v));
        },
        [](QObject* o) { return Value::fromInteger(widget(o)->height()); });
    r.addProperty(
        "TControl", "Visible",
        [](QObject* o, const Value& v, Loader&) { widget(o)->setVisible(boolValue(v)); },
        [](QObject* o) { return boolToValue(!widget(o)->isHidden()); },
        // A window is hidden until shown; only a child hidden on purpose says so.
        [](QObject* o) { return widget(o)->isHidden() && widget(o)->parentWidget(); });
}

void addLook(Registry& r) {
    r.addProperty(
        "TControl", "Color",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            setColor(w, w->backgroundRole(), colorFromValue(v));
            w->setAutoFillBackground(true);
        },
        [](QObject* o) {
            return colorToValue(widget(o)->palette().color(widget(o)->backgroundRole()));
        },
        [](QObject* o) { return widget(o)->autoFillBackground(); });
    const Stored fontSet = [](QObject* o) { return widget(o)->testAttribute(Qt::WA_SetFont); };
    r.addProperty(
        "TControl", "Font.Name",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            QFont f = w->font();
            f.setFamily(textValue(v));
            w->setFont(f);
        },
        [](QObject* o) { return textToValue(widget(o)->font().family()); }, fontSet);
    r.addProperty(
        "TControl", "Font.Height",
        [](QObject* o, const Value& v, Loader&) {
            QWidget* w = widget(o);
            QFont f = w->font();
            f.setPixelSize(pixelSizeFromFontHeight(integerValue(v, -1000, 1000)));
            w->setFont(f);
        },
        [](QObject* o) { return Value::fromInteger(fontHeightOf(widget(o)->font())); }, fontSet);
    r.addProperty(
        "TControl", "Font.Color",
        [](QObject* o, const Value& v, Loader&) {
            // Labels draw with WindowText, edits with Text, buttons with ButtonText.
            QWidget* w = widget(o);
            const QColor c = colorFromValue(v);
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                setColor(w, role, c);
            }
        },
        [](QObject* o) { return colorToValue(fontColor(widget(o))); },
        [](QObject* o) {
            QWidget* w = widget(o);
            return fontColor(w) != QApplication::palette(w).color(w->foregroundRole());
        });
    r.addProperty(
        "TControl", "Hint",
        [](QObject* o, const Value& v, Loader&) { widget(o)->setToolTip(textValue(v)); },
        [](QObject* o) { return textToValue(widget(o)->toolTip()); },
        [](QObject* o) { return !widget(o)->toolTip().isEmpty(); });
}

// The tab chain is the loader's to make once every control exists; docking is the parent's
// dock layout's.
void addArrangement(Registry& r) {
    r.addProperty("TControl", "TabOrder", [](QObject* o, const Value& v, Loader& loader) {
        loader.setTabOrder(widget(o), int(integerValue(v, 0, kMaxPos)));
    });
    r.addProperty("TControl", "Align", [](QObject* o, const Value& v, Loader&) {
        QWidget* w = widget(o);
        const auto align = Align(enumValue(v, kAlignNames));
        if (QWidget* parent = w->parentWidget()) {
            DockLayout::of(parent)->setAlign(w, align);
        } else if (align != Align::None) {
            throw std::invalid_argument("Only a control inside another can be aligned");
        }
    });
}

}  // namespace

void registerBaseClasses(Registry& registry) {
    registry.addClass("TComponent", {}, {});
    registry.addClass("TControl", "TComponent", {});
    addGeometry(registry);
    addLook(registry);
    addArrangement(registry);
}

}  // namespace forms
