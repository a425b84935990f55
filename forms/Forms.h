// The window-layout layer: our text form files, parsed into a tree, written back from one,
// and turned into live Qt objects through a registry of the classes a form file may create.
//
//   object Form1: TForm1
//     Caption = "KRVN-IE"
//     Left = 182
//     OnCreate = FormCreate
//     object Outlook1: TOutlook
//       Items.Headers = "Structures\r\nVehicles\r\n"
//       Items.Images = { 494C0101... }
//       ActiveTab = 1
//     end
//   end
//
// Properties are applied in file order. A dotted name (Font.Name, Items.Headers) is simply a
// property registered under that whole name. Event properties name a handler, a method of the
// root object found by name through Qt's meta-object system.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

class QObject;

namespace forms {

// One property value as a form file writes it.
struct Value {
    enum class Kind { Integer, String, Identifier, Binary };
    Kind kind = Kind::Integer;
    qint64 integer = 0;
    QByteArray bytes;  // String: its 8-bit text; Identifier: the name; Binary: the data

    static Value fromInteger(qint64 v);
    static Value fromString(const QByteArray& text);
    static Value fromIdentifier(const QByteArray& name);
    static Value fromBinary(const QByteArray& data);
    bool operator==(const Value&) const = default;
};

struct Property {
    QByteArray name;  // possibly dotted
    Value value;
    int line = 0;  // 1-based line in the source file; 0 when built in code
};

struct Object {
    QByteArray name;
    QByteArray className;
    QList<Property> properties;
    QList<Object> children;
    int line = 0;
};

// A form file that cannot be read or applied. what() is "<file>:<line>: <cause>".
class FormError : public std::runtime_error {
public:
    FormError(const QString& file, int line, const QString& cause);
    const QString& file() const { return file_; }
    int line() const { return line_; }
    const QString& cause() const { return cause_; }

private:
    QString file_;
    int line_;
    QString cause_;
};

// Parses the text of a form file; fileName only labels errors.
Object parse(const QByteArray& text, const QString& fileName);
// Writes a tree in the form that parse() reads back to an equal tree.
QByteArray write(const Object& root);

class Loader;

// A property's reader applies a value to a live object; it throws (any std::exception) when
// the value is of the wrong kind or out of range, and the loader reports that with the line.
using Reader = std::function<void(QObject* target, const Value& value, Loader& loader)>;
// A property's writer gives the value to store for a live object.
using Writer = std::function<Value(QObject* target)>;
using Factory = std::function<QObject*(QObject* parent)>;

// The classes a form file may name, each with its properties. A class inherits the
// properties of its base class.
class Registry {
public:
    static Registry& global();

    // factory may be empty for classes that are only ever a form's root (TForm1) or a base.
    void addClass(const QByteArray& name, const QByteArray& base, Factory factory);
    void addProperty(const QByteArray& className, const QByteArray& property, Reader reader,
                     Writer writer = {});

    bool hasClass(const QByteArray& name) const;
    // The reader or writer of a property, searching the class and then its bases; empty when
    // the class does not have the property.
    Reader reader(const QByteArray& className, const QByteArray& property) const;
    Writer writer(const QByteArray& className, const QByteArray& property) const;
    // The property names with a writer, the class's bases' first, each in registration order.
    QList<QByteArray> writableProperties(const QByteArray& className) const;
    Factory factory(const QByteArray& className) const;

private:
    struct Entry;
    QList<Entry*> entries_;
    const Entry* find(const QByteArray& name) const;
};

// Applies a parsed form to a root object that the caller has already created: the root's
// properties, then each child created through the registry (parented to its enclosing object)
// and given its properties, depth first, in file order. Every created object gets its form
// name as objectName. Throws FormError on an unknown class, property or handler and on any
// reader's failure.
class Loader {
public:
    Loader(QObject* root, const QString& fileName, const Registry& registry = Registry::global());
    void load(const Object& form);

    QObject* root() const { return root_; }
    const QString& fileName() const { return fileName_; }
    // An object created so far by its form name (for values such as Menu = MainMenu1).
    QObject* find(const QByteArray& name) const;
    // Binds handler `name` of the root: the returned function calls the root's method of that
    // name with the sender, and with the item text where the method takes one. Throws when the
    // root has no such method.
    std::function<void(QObject* sender)> handler(const QByteArray& name) const;
    std::function<void(QObject* sender, const QString& item)> itemHandler(
        const QByteArray& name) const;

private:
    QObject* root_;
    QString fileName_;
    const Registry& registry_;
    QList<QObject*> created_;
};

// Loads a form file (a path or a Qt resource path such as ":/forms/Unit1") into root.
void loadForm(QObject* root, const QString& path, const Registry& registry = Registry::global());

// Builds the tree for a live object from the writers of its class: the writable properties
// in order; children are the caller's to add.
Object describe(QObject* object, const QByteArray& className,
                const Registry& registry = Registry::global());

}  // namespace forms
