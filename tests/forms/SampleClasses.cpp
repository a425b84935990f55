/*
 * Fills a registry with form classes, giving each a parent class name, a creator where it has one,
 * and setters for its properties. A setter turns a value into a change on the object it gets, and
 * asks the loader when the value names another object or a handler. The casts rely on each setter
 * running only on objects of its own class.
 */
#include "SampleClasses.h"

#include <QFrame>

using forms::Loader;
using forms::Value;

namespace {

SampleList* list(QObject* o) {
    return qobject_cast<SampleList*>(o);
}

void registerForm(forms::Registry& r) {
    // No creator is passed here, unlike for the classes below.
    r.addClass("TSampleForm", "TControl", {});
    r.addProperty("TSampleForm", "Caption", [](QObject* o, const Value& v, Loader&) {
        static_cast<QWidget*>(o)->setWindowTitle(forms::textValue(v));
    });
    r.addProperty("TSampleForm", "Link", [](QObject* o, const Value& v, Loader& loader) {
        qobject_cast<SampleForm*>(o)->link = loader.find(forms::identifierValue(v));
    });
}

void registerButton(forms::Registry& r) {
    r.addClass("TButton", "TControl",
               [](QObject* parent) { return new QPushButton(qobject_cast<QWidget*>(parent)); });
    r.addProperty("TButton", "Caption", [](QObject* o, const Value& v, Loader&) {
        static_cast<QPushButton*>(o)->setText(forms::textValue(v));
    });
    r.addProperty("TButton", "OnClick", [](QObject* o, const Value& v, Loader& loader) {
        auto* button = static_cast<QPushButton*>(o);
        auto handler = loader.handler(forms::identifierValue(v));
        // The handler is looked up once, when the property is set, and each click passes it the
        // button as sender. Making the button the context object ends the connection with it.
        QObject::connect(button, &QPushButton::clicked, button,
                         [handler, button] { handler(button); });
    });
}

void registerList(forms::Registry& r) {
    r.addClass("TList", "TComponent", [](QObject* parent) { return new SampleList(parent); });
    r.addProperty("TList", "Items.Text", [](QObject* o, const Value& v, Loader&) {
        list(o)->text = forms::stringValue(v);
    });
    r.addProperty("TList", "Items.Data", [](QObject* o, const Value& v, Loader&) {
        // Checked before the bytes are taken, so another kind of value leaves the old data in
        // place.
        if (v.kind != Value::Kind::Binary) {
            throw std::invalid_argument("Items.Data needs a binary block");
        }
        list(o)->data = v.bytes;
    });
    r.addProperty("TList", "OnItem", [](QObject* o, const Value& v, Loader& loader) {
        list(o)->onItem = loader.itemHandler(forms::identifierValue(v));
    });
}

}  // namespace

void registerSampleClasses(forms::Registry& registry) {
    registerForm(registry);
    registerButton(registry);
    registerList(registry);
    registry.addClass("TPanel", "TControl",
                      [](QObject* parent) { return new QFrame(qobject_cast<QWidget*>(parent)); });
}

QString sampleFormPath() {
    return QStringLiteral(KRVN_TEST_DATA "/forms/Sample.form");
}
