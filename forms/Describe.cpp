/*
 * Rebuilds a form node from a live object by calling the registry's writer for each writable
 * property; the node's children stay empty.
 */
#include <QObject>

#include "forms/Forms.h"

namespace forms {

Object describe(QObject* object, const QByteArray& className, const Registry& registry) {
    Object node;
    node.name = object->objectName().toLatin1();
    node.className = className;
    for (const QByteArray& name : registry.writableProperties(className)) {
        const Stored stored = registry.stored(className, name);
        // Without a predicate the property is written regardless of its value.
        if (stored && !stored(object)) {
            continue;
        }
        node.properties.append(Property{name, registry.writer(className, name)(object)});
    }
    return node;
}

}  // namespace forms
