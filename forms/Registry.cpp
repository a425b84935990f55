/*
 * Keeps a table of form classes, each with a base name, a factory and property readers, and
 * answers lookups by name. Classes go in before their properties. Bases are stored as names and
 * resolved at lookup, so a base may be registered after its subclasses.
 */
#include <stdexcept>

#include "forms/BaseClasses.h"
#include "forms/Forms.h"

namespace forms {

struct Registry::Entry {
    struct Prop {
        QByteArray name;
        Reader reader;
    };
    QByteArray name;
    QByteArray base;
    Factory factory;
    QList<Prop> properties;

    const Prop* property(const QByteArray& n) const {
        for (const Prop& p : properties) {
            if (p.name == n) {
                return &p;
            }
        }
        return nullptr;
    }
};

Registry::Registry() {
    registerBaseClasses(*this);
}

// Defaulted here, where Entry is complete, as unique_ptr needs to delete it.
Registry::~Registry() = default;

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

void Registry::addClass(const QByteArray& name, const QByteArray& base, Factory factory) {
    // Registering a name again replaces base and factory but keeps the properties already added.
    if (Entry* entry = find(name)) {
        entry->base = base;
        entry->factory = std::move(factory);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->base = base;
    entry->factory = std::move(factory);
    entries_.push_back(std::move(entry));
}

void Registry::addProperty(const QByteArray& className, const QByteArray& property, Reader reader) {
    Entry* entry = find(className);
    if (!entry) {
        throw std::invalid_argument("Property " + property.toStdString() + " of unknown class " +
                                    className.toStdString());
    }
    Entry::Prop prop{property, std::move(reader)};
    // A repeated property replaces its reader in place, so names stay unique within a class.
    for (Entry::Prop& p : entry->properties) {
        if (p.name == property) {
            p = std::move(prop);
            return;
        }
    }
    entry->properties.append(std::move(prop));
}

bool Registry::hasClass(const QByteArray& name) const {
    return find(name) != nullptr;
}

Registry::Entry* Registry::find(const QByteArray& name) const {
    for (const auto& entry : entries_) {
        if (entry->name == name) {
            return entry.get();
        }
    }
    return nullptr;
}

const Reader* Registry::reader(const QByteArray& className, const QByteArray& property) const {
    // A chain of bases longer than the classes there are has come round in a circle.
    std::size_t steps = 0;
    // The nearest class wins, so a subclass's reader hides its base's. An unregistered base ends
    // the walk. With two classes naming each other as base, both are searched once, then steps
    // reaches 2 and stops it.
    for (const Entry* e = find(className); e && steps < entries_.size();
         e = find(e->base), ++steps) {
        if (const Entry::Prop* p = e->property(property)) {
            return &p->reader;
        }
    }
    return nullptr;
}

const Factory* Registry::factory(const QByteArray& className) const {
    const Entry* e = find(className);
    // Factories are not inherited: an empty one gives null, just like an unknown class.
    return e && e->factory ? &e->factory : nullptr;
}

}  // namespace forms
