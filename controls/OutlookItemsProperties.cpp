// The form-file side of the items model: Items.Headers, Items.Contents and Items.Images as
// registered properties of the sidebar's class.
#include "controls/OutlookItems.h"
#include "forms/Forms.h"

#include <QVariant>

#include <stdexcept>

namespace {

TOutlookItems* modelOf(QObject* target) {
    TOutlookItems* model = target ? target->property("Items").value<TOutlookItems*>() : nullptr;
    if (!model) {
        throw std::invalid_argument("The object has no Items model");
    }
    return model;
}

QByteArray binaryValue(const forms::Value& value) {
    if (value.kind != forms::Value::Kind::Binary) {
        throw std::invalid_argument("Expected a binary block");
    }
    return value.bytes;
}

using ReadStep = void (TOutlookItems::*)(const QByteArray&);
using WriteStep = QByteArray (TOutlookItems::*)() const;

void add(forms::Registry& registry, const QByteArray& className, const QByteArray& name,
         bool binary, ReadStep read, WriteStep write) {
    forms::Reader reader = [=](QObject* target, const forms::Value& value, forms::Loader&) {
        const QByteArray bytes = binary ? binaryValue(value) : forms::stringValue(value);
        (modelOf(target)->*read)(bytes);
    };
    forms::Writer writer = [=](QObject* target) {
        const QByteArray bytes = (modelOf(target)->*write)();
        return binary ? forms::Value::fromBinary(bytes) : forms::Value::fromString(bytes);
    };
    registry.addProperty(className, name, reader, writer);
}

}  // namespace

void TOutlookItems::RegisterProperties(forms::Registry& registry, const QByteArray& className) {
    add(registry, className, "Items.Headers", false, &TOutlookItems::ReadHeaders,
        &TOutlookItems::WriteHeaders);
    add(registry, className, "Items.Contents", false, &TOutlookItems::ReadContents,
        &TOutlookItems::WriteContents);
    add(registry, className, "Items.Images", true, &TOutlookItems::ReadImages,
        &TOutlookItems::WriteImages);
}
