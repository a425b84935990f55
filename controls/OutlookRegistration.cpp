// The form-file side of the sidebar and its icon control.
#include <QBuffer>
#include <QVariant>

#include <climits>
#include <stdexcept>

#include "controls/FlatImage.h"
#include "controls/Outlook.h"
#include "forms/Forms.h"

namespace {

template <class T>
T* as(QObject* target) {
    auto* object = qobject_cast<T*>(target);
    if (!object) {
        throw std::invalid_argument("Not a " + std::string(T::staticMetaObject.className()));
    }
    return object;
}

QObject* createOutlook(QObject* parent) {
    return new TOutlook(qobject_cast<QWidget*>(parent));
}

QObject* createFlatImage(QObject* parent) {
    return new TFlatImage(qobject_cast<QWidget*>(parent));
}

// A handler's name is kept beside the bound function so that the form can be written back.
bool hasHandlerName(QObject* target, const char* event) {
    return !target->property(event).toByteArray().isEmpty();
}

forms::Value handlerName(QObject* target, const char* event) {
    return forms::Value::fromIdentifier(target->property(event).toByteArray());
}

void addSidebarEvent(forms::Registry& registry, const char* event, TEventProc TOutlook::*field) {
    registry.addProperty(
        "TOutlook", event,
        [event, field](QObject* target, const forms::Value& value, forms::Loader& loader) {
            const QByteArray name = forms::identifierValue(value);
            as<TOutlook>(target)->*field = loader.itemHandler(name);
            target->setProperty(event, name);
        },
        [event](QObject* target) { return handlerName(target, event); },
        [event](QObject* target) { return hasHandlerName(target, event); });
}

void registerOutlook(forms::Registry& registry) {
    registry.addClass("TOutlook", "TControl", createOutlook);
    TOutlookItems::RegisterProperties(registry, "TOutlook");
    registry.addProperty(
        "TOutlook", "ActiveTab",
        [](QObject* target, const forms::Value& value, forms::Loader&) {
            as<TOutlook>(target)->setActiveTab(int(forms::integerValue(value, INT_MIN, INT_MAX)));
        },
        [](QObject* target) {
            return forms::Value::fromInteger(as<TOutlook>(target)->ActiveTab());
        });
    addSidebarEvent(registry, "OnItemClick", &TOutlook::OnItemClick);
    addSidebarEvent(registry, "OnTabChange", &TOutlook::OnTabChange);
}

QImage pictureFromData(const QByteArray& data) {
    if (data.isEmpty()) {
        return {};
    }
    QImage picture;
    if (!picture.loadFromData(data)) {
        throw std::invalid_argument("Picture.Data is not a picture");
    }
    return picture;
}

QByteArray pictureToData(const QImage& picture) {
    QByteArray data;
    if (!picture.isNull()) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    return data;
}

void registerFlatImage(forms::Registry& registry) {
    registry.addClass("TFlatImage", "TControl", createFlatImage);
    registry.addProperty(
        "TFlatImage", "StrValue",
        [](QObject* target, const forms::Value& value, forms::Loader&) {
            as<TFlatImage>(target)->setStrValue(forms::textValue(value));
        },
        [](QObject* target) { return forms::textToValue(as<TFlatImage>(target)->StrValue()); },
        [](QObject* target) { return !as<TFlatImage>(target)->StrValue().isEmpty(); });
    registry.addProperty(
        "TFlatImage", "Picture.Data",
        [](QObject* target, const forms::Value& value, forms::Loader&) {
            if (value.kind != forms::Value::Kind::Binary) {
                throw std::invalid_argument("Picture.Data must be a binary block");
            }
            as<TFlatImage>(target)->setPicture(pictureFromData(value.bytes));
        },
        [](QObject* target) {
            return forms::Value::fromBinary(pictureToData(as<TFlatImage>(target)->Picture()));
        },
        [](QObject* target) { return !as<TFlatImage>(target)->Picture().isNull(); });
    registry.addProperty(
        "TFlatImage", "OnClick",
        [](QObject* target, const forms::Value& value, forms::Loader& loader) {
            const QByteArray name = forms::identifierValue(value);
            as<TFlatImage>(target)->OnClick = loader.handler(name);
            target->setProperty("OnClick", name);
        },
        [](QObject* target) { return handlerName(target, "OnClick"); },
        [](QObject* target) { return hasHandlerName(target, "OnClick"); });
}

}  // namespace

void TOutlook::Register() {
    Register(forms::Registry::global());
}

void TOutlook::Register(forms::Registry& registry) {
    registerOutlook(registry);
    registerFlatImage(registry);
}
