// The form-file side of the items model: Items.Headers, Items.Contents and Items.Images as
// registered properties of the sidebar's class.
#include "controls/OutlookItems.h"
#include "forms/Forms.h"

#include <QVariant>

#include <stdexcept>

namespace controls {

namespace {

// A null target, a missing Items property and one holding another type or a null pointer all end
// in the same exception, so callers can use the result unchecked.
TOutlookItems* modelOf(QObject* target) {
    TOutlookItems* model = target ? target->property("Items").value<TOutlookItems*>() : nullptr;
    if (!model) {
        throw std::invalid_argument("The object has no Items model");
    }
    return model;
}

using ReadStep = void (TOutlookItems::*)(const QByteArray&);

void add(forms::Registry& registry, const QByteArray& className, const QByteArray& name,
         bool binary, ReadStep read) {
    // The model is looked up at each read, so registering needs no sidebar; binary and read are
    // captured by value because they are locals of this call.
    registry.addProperty(className, name,
                         [=](QObject* target, const forms::Value& value, forms::Loader&) {
                             (modelOf(target)->*read)(binary ? forms::binaryValue(value)
                                                             : forms::stringValue(value));
                         });
}

}  // namespace

void TOutlookItems::registerProperties(forms::Registry& registry, const QByteArray& className) {
    // Headers must be read first: ReadHeaders makes the empty caption list per group that
    // ReadContents fills. With no headers read, the marker "0" already throws EListError.
    add(registry, className, "Items.Headers", false, &TOutlookItems::ReadHeaders);
    add(registry, className, "Items.Contents", false, &TOutlookItems::ReadContents);
    // Images come last, since ReadImages deals pictures out by the item counts and then has the
    // owner build its controls.
    add(registry, className, "Items.Images", true, &TOutlookItems::ReadImages);
}

}  // namespace controls
