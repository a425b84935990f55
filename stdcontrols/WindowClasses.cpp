/*
 * Tells the form loader which Qt objects to build for the control classes named in form files and
 * how to apply their properties. Five helpers each add a group of classes to the global registry,
 * and registerWindowClasses runs them one after another. A class entry gives a name, a base name
 * and a function that builds the object under its parent; a property entry is a function that gets
 * the built object, the parsed value and the loader. Setters convert the value with the forms
 * helpers, and those whose value names a handler or another component resolve that name through
 * the loader.
 */
#include "WindowClasses.h"

#include "Form.h"
#include "StdControls.h"
#include "controls/DecodedPictures.h"
#include "forms/Forms.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <stdexcept>
#include <string>

namespace stdcontrols {

namespace {

using forms::as;
using forms::Loader;
using forms::Value;

// Controls placed on a form go into its client area, below the menu bar.
QWidget* containerOf(QObject* parent) {
    if (auto* form = qobject_cast<TForm*>(parent)) {
        return form->clientArea();
    }
    // Null when parent is null or is no widget; the callers pass that on as the new control's
    // parent.
    return qobject_cast<QWidget*>(parent);
}

// The bound handler, called with sender as the control that raised it.
std::function<void()> boundHandler(QObject* sender, const Value& value, Loader& loader) {
    // The name is resolved while the property is being set. The returned function keeps copies of
    // the handler and the sender pointer, and refers to neither the value nor the loader, so it
    // can run long after both.
    auto handler = loader.handler(forms::identifierValue(value));
    return [handler, sender] { handler(sender); };
}

void registerForm(forms::Registry& r) {
    // Unlike the other classes here, TForm gets an empty creation function; its entry gives the
    // properties below a class to belong to.
    r.addClass("TForm", "TControl", {});
    r.addProperty("TForm", "Caption", [](QObject* t, const Value& v, Loader&) {
        as<TForm>(t)->setWindowTitle(forms::textValue(v));
    });
    r.addProperty("TForm", "ClientWidth", [](QObject* t, const Value& v, Loader&) {
        as<TForm>(t)->setClientWidth(int(forms::integerValue(v, 0, 32767)));
    });
    r.addProperty("TForm", "ClientHeight", [](QObject* t, const Value& v, Loader&) {
        as<TForm>(t)->setClientHeight(int(forms::integerValue(v, 0, 32767)));
    });
    r.addProperty("TForm", "Menu", [](QObject* t, const Value& v, Loader& loader) {
        // The value is the name of another component, which loader.find must be able to resolve
        // when this runs. A TMainMenu is created as a QMenuBar, hence the cast.
        as<TForm>(t)->setMenuBar(as<QMenuBar>(loader.find(forms::identifierValue(v))));
    });
    r.addProperty("TForm", "BorderStyle", [](QObject* t, const Value& v, Loader&) {
        const QByteArray style = forms::identifierValue(v);
        // Any style but these two throws instead of being passed over.
        if (style != "bsNone" && style != "bsSizeable") {
            throw std::invalid_argument("Unknown border style " + style.toStdString());
        }
        as<TForm>(t)->setBorderless(style == "bsNone");
    });
    r.addProperty("TForm", "Position", [](QObject*, const Value& v, Loader&) {
        // Left and Top place the window; only that placement is known.
        if (forms::identifierValue(v) != "poDesigned") {
            throw std::invalid_argument("Only poDesigned is known");
        }
    });
    r.addProperty("TForm", "OnCreate", [](QObject* t, const Value& v, Loader& loader) {
        as<TForm>(t)->OnCreate = loader.handler(forms::identifierValue(v));
    });
}

void registerPages(forms::Registry& r) {
    r.addClass("TPageControl", "TControl",
               [](QObject* parent) { return new TPageControl(containerOf(parent)); });
    r.addProperty("TPageControl", "ActivePage", [](QObject* t, const Value& v, Loader& loader) {
        as<TPageControl>(t)->setActivePage(as<TTabSheet>(loader.find(forms::identifierValue(v))));
    });
    // A sheet's parent is the page control itself, so this casts to TPageControl and does not go
    // through containerOf.
    r.addClass("TTabSheet", "TControl",
               [](QObject* parent) { return new TTabSheet(as<TPageControl>(parent)); });
    r.addProperty("TTabSheet", "Caption", [](QObject* t, const Value& v, Loader&) {
        as<TTabSheet>(t)->setCaption(forms::textValue(v));
    });
}

void registerPictures(forms::Registry& r) {
    r.addClass("TShape", "TControl",
               [](QObject* parent) { return new TShape(containerOf(parent)); });
    r.addProperty("TShape", "Brush.Color", [](QObject* t, const Value& v, Loader&) {
        as<TShape>(t)->setBrushColor(forms::colorFromValue(v));
    });
    r.addProperty("TShape", "Pen.Color", [](QObject* t, const Value& v, Loader&) {
        as<TShape>(t)->setPenColor(forms::colorFromValue(v));
    });
    r.addClass("TImage", "TControl",
               [](QObject* parent) { return new TImage(containerOf(parent)); });
    r.addProperty("TImage", "Picture.Data", [](QObject* t, const Value& v, Loader&) {
        const QByteArray jpeg = forms::binaryValue(v);
        // The bytes from the form file are the key to the decoded pictures. On a match the first
        // image is used, and value(0) gives an empty one if the list has none; without a match the
        // bytes go to the control as JPEG.
        if (auto found = controls::decoded::find(controls::decoded::Kind::Picture, jpeg)) {
            as<TImage>(t)->setPicture(found->images.value(0));
        } else {
            as<TImage>(t)->setJpeg(jpeg);
        }
    });
}

void registerTexts(forms::Registry& r) {
    r.addClass("TGroupBox", "TControl",
               [](QObject* parent) { return new QGroupBox(containerOf(parent)); });
    r.addProperty("TGroupBox", "Caption", [](QObject* t, const Value& v, Loader&) {
        as<QGroupBox>(t)->setTitle(forms::textValue(v));
    });
    r.addClass("TLabel", "TControl",
               [](QObject* parent) { return new TLabel(containerOf(parent)); });
    r.addProperty("TLabel", "Caption", [](QObject* t, const Value& v, Loader&) {
        as<TLabel>(t)->setText(forms::textValue(v));
    });
    r.addProperty("TLabel", "Transparent", [](QObject* t, const Value& v, Loader&) {
        as<TLabel>(t)->setTransparent(forms::boolValue(v));
    });
    r.addProperty("TLabel", "OnClick", [](QObject* t, const Value& v, Loader& loader) {
        auto* label = as<TLabel>(t);
        label->OnClick = loader.handler(forms::identifierValue(v));
        // Set along with the handler, so a label that has no OnClick keeps its usual cursor.
        label->setCursor(Qt::PointingHandCursor);
    });
    r.addClass("TEdit", "TControl",
               [](QObject* parent) { return new QLineEdit(containerOf(parent)); });
    r.addProperty("TEdit", "Text", [](QObject* t, const Value& v, Loader&) {
        as<QLineEdit>(t)->setText(forms::textValue(v));
    });
    r.addClass("TButton", "TControl",
               [](QObject* parent) { return new QPushButton(containerOf(parent)); });
    r.addProperty("TButton", "Caption", [](QObject* t, const Value& v, Loader&) {
        as<QPushButton>(t)->setText(forms::textValue(v));
    });
    r.addProperty("TButton", "OnClick", [](QObject* t, const Value& v, Loader& loader) {
        auto* button = as<QPushButton>(t);
        // The button is also the connection's context object, so the connection ends with it and
        // the captured sender pointer is not used afterwards.
        QObject::connect(button, &QPushButton::clicked, button, boundHandler(button, v, loader));
    });
}

// A menu item under the menu bar is a drop-down menu; one under a menu is a command.
QObject* createMenuItem(QObject* parent) {
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
        auto* menu = new QMenu(bar);
        // Being the bar's child settles who deletes the menu but does not show it; addMenu does
        // that. The action below likewise needs both its parent and addAction.
        bar->addMenu(menu);
        return menu;
    }
    auto* menu = as<QMenu>(parent);
    auto* action = new QAction(menu);
    menu->addAction(action);
    return action;
}

// A VCL shortcut: the key's virtual-key code in the low byte, with 0x2000 for Shift, 0x4000 for
// Ctrl and 0x8000 for Alt. Letters and digits have their characters' codes, as Qt's keys do.
QKeySequence shortCutFrom(qint64 value) {
    // For example, 0x4053 has the low byte 0x53, the letter S, and the 0x4000 bit, which gives
    // Ctrl+S; 0x73 alone is three past 0x70 and gives F4.
    const int code = int(value & 0xFF);
    int key = 0;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        key = code;
    } else if (code >= 0x70 && code <= 0x7B) {  // VK_F1 .. VK_F12
        key = Qt::Key_F1 + (code - 0x70);
    } else {
        // Key code 0 ends here too, so a value without a key is an error and not an empty
        // shortcut.
        throw std::invalid_argument("Unknown shortcut key code " + std::to_string(code));
    }
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, value & 0x2000);
    modifiers.setFlag(Qt::ControlModifier, value & 0x4000);
    modifiers.setFlag(Qt::AltModifier, value & 0x8000);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

void registerMenus(forms::Registry& r) {
    // The bar's parent is the form and not its client area, since controls are laid out below the
    // bar. The form's Menu property is what installs it.
    r.addClass("TMainMenu", "TComponent",
               [](QObject* parent) { return new QMenuBar(qobject_cast<QWidget*>(parent)); });
    r.addClass("TMenuItem", "TComponent", createMenuItem);
    r.addProperty("TMenuItem", "Caption", [](QObject* t, const Value& v, Loader&) {
        // createMenuItem makes either a QMenu or a QAction for the same class name, so the caption
        // has to go to whichever this is.
        if (auto* menu = qobject_cast<QMenu*>(t)) {
            menu->setTitle(forms::textValue(v));
        } else {
            as<QAction>(t)->setText(forms::textValue(v));
        }
    });
    r.addProperty("TMenuItem", "ShortCut", [](QObject* t, const Value& v, Loader&) {
        // The upper limit 0xFFFF leaves room for the key byte and the three modifier bits. The
        // cast asks for a QAction, so this property is meant for commands and not for drop-down
        // menus.
        as<QAction>(t)->setShortcut(shortCutFrom(forms::integerValue(v, 0, 0xFFFF)));
    });
    r.addProperty("TMenuItem", "OnClick", [](QObject* t, const Value& v, Loader& loader) {
        auto* action = as<QAction>(t);
        QObject::connect(action, &QAction::triggered, action, boundHandler(action, v, loader));
    });
}

}  // namespace

void registerWindowClasses() {
    // The language runs a static local's initializer once, even when several threads call at the
    // same time. Should a registration throw, the variable stays uninitialized and the next call
    // runs all five helpers again.
    static const bool registered = [] {
        forms::Registry& registry = forms::Registry::global();
        registerForm(registry);
        registerPages(registry);
        registerPictures(registry);
        registerTexts(registry);
        registerMenus(registry);
        return true;
    }();
    (void)registered;
}

}  // namespace stdcontrols
