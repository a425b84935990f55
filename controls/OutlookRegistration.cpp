// The form-file side of the sidebar and its icon control.

#include <climits>
#include <stdexcept>

#include "controls/FlatImage.h"
#include "controls/Outlook.h"
#include "forms/Forms.h"

namespace controls {

namespace {

using forms::as;

QObject* createOutlook(QObject* parent) {
    // A parent that is not a widget casts to null, and the sidebar is then built without a parent
    // widget.
    return new TOutlook(qobject_cast<QWidget*>(parent));
}

QObject* createFlatImage(QObject* parent) {
    return new TFlatImage(qobject_cast<QWidget*>(parent));
}

// The member pointer picks which event field to fill, so one reader serves both sidebar events.
// The lambda captures it by value because the registry keeps the lambda after this call returns.
void addSidebarEvent(forms::Registry& registry, const char* event, TEventProc TOutlook::*field) {
    registry.addProperty(
        "TOutlook", event,
        [field](QObject* target, const forms::Value& value, forms::Loader& loader) {
            as<TOutlook>(target)->*field = loader.itemHandler(forms::identifierValue(value));
        });
}

void registerOutlook(forms::Registry& registry) {
    // The class has to be added before its properties, since addProperty throws for an unknown
    // class.
    registry.addClass("TOutlook", "TControl", createOutlook);
    TOutlookItems::registerProperties(registry, "TOutlook");
    registry.addProperty(
        "TOutlook", "ActiveTab", [](QObject* target, const forms::Value& value, forms::Loader&) {
            // The bounds are those of int, so the cast cannot lose bits; a larger number throws
            // instead of wrapping to some other tab index.
            as<TOutlook>(target)->setActiveTab(int(forms::integerValue(value, INT_MIN, INT_MAX)));
        });
    addSidebarEvent(registry, "OnItemClick", &TOutlook::OnItemClick);
    addSidebarEvent(registry, "OnTabChange", &TOutlook::OnTabChange);
}

QImage pictureFromData(const QByteArray& data) {
    // Zero bytes give a null image here; without this test loadFromData would return false and an
    // empty block would be refused as a bad picture.
    if (data.isEmpty()) {
        return {};
    }
    QImage picture;
    // No format is passed, so Qt works it out from the data itself.
    if (!picture.loadFromData(data)) {
        throw std::invalid_argument("Picture.Data is not a picture");
    }
    return picture;
}

void registerFlatImage(forms::Registry& registry) {
    registry.addClass("TFlatImage", "TControl", createFlatImage);
    registry.addProperty("TFlatImage", "StrValue",
                         [](QObject* target, const forms::Value& value, forms::Loader&) {
                             as<TFlatImage>(target)->setStrValue(forms::textValue(value));
                         });
    registry.addProperty(
        "TFlatImage", "Picture.Data",
        [](QObject* target, const forms::Value& value, forms::Loader&) {
            as<TFlatImage>(target)->setPicture(pictureFromData(forms::binaryValue(value)));
        });
    registry.addProperty("TFlatImage", "OnClick",
                         [](QObject* target, const forms::Value& value, forms::Loader& loader) {
                             as<TFlatImage>(target)->OnClick =
                                 loader.handler(forms::identifierValue(value));
                         });
}

}  // namespace

void registerFormClasses(forms::Registry& registry) {
    registerOutlook(registry);
    registerFlatImage(registry);
}

}  // namespace controls
