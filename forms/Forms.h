// The window-layout layer: our text form files, parsed into a tree, written back from one,
// and turned into live Qt objects through a registry of the classes a form file may create.
//
//   object Form1: TForm1
//     Caption = "KRVN-IE"
//     Left = 182
//     OnCreate = FormCreate
//     object Outlook1: TOutlook
//       Items.Headers = "Structures\r\nVehicles\r\n"
//       Items.Images = {
//         494C0101...
//       }
//       ActiveTab = 1
//     end
//   end
//
// Values: integers (decimal, or hex after `$`, either with a leading `-`), strings in double
// quotes holding 8-bit bytes (escapes \r \n \t \" \\ and \xHH), identifiers, and binary blocks
// of hex digits in braces that may span lines. Leading whitespace, blank lines and lines
// starting with `//` are ignored. An object's properties come before its child objects.
//
// Properties are applied in file order. A dotted name (Font.Name, Items.Headers) is simply a
// property registered under that whole name. Event properties name a handler, a method of the
// root object found by name through Qt's meta-object system.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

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

    // Line numbers are where a node came from, not part of what it says.
    bool operator==(const Property& o) const { return name == o.name && value == o.value; }
};

struct Object {
    QByteArray name;
    QByteArray className;
    QList<Property> properties;
    QList<Object> children;
    int line = 0;

    bool operator==(const Object& o) const {
        return name == o.name && className == o.className && properties == o.properties &&
               children == o.children;
    }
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

// Objects nest at most this deep; deeper text is refused rather than recursed into.
inline constexpr int kMaxDepth = 64;

// Parses the text of a form file; fileName only labels errors.
Object parse(const QByteArray& text, const QString& fileName);
// Writes a tree in the form that parse() reads back to an equal tree. Throws
// std::invalid_argument for a name, class or identifier that the parser would not read back.
QByteArray write(const Object& root);

class Loader;

// Runs one call of a bound handler. What a handler throws is the program's to deal with, in one
// place: it sets one guard, and every handler that a form file binds runs through it,
// whichever control raises it.
using HandlerGuard = std::function<void(const std::function<void()>& call)>;
// Sets the guard for every handler bound from a form file, including those bound before. An
// empty guard, the default, runs handlers as they are, letting what they throw go to the
// control that raised them.
void setHandlerGuard(HandlerGuard guard);

// A property's reader applies a value to a live object; it throws (any std::exception) when
// the value is of the wrong kind or out of range, and the loader reports that with the line.
using Reader = std::function<void(QObject* target, const Value& value, Loader& loader)>;
using Factory = std::function<QObject*(QObject* parent)>;

// The classes a form file may name, each with its properties. A class inherits the
// properties of its base class. Every registry starts with the base classes TComponent
// (non-visual objects, no properties) and TControl (any QWidget: geometry, colour, font...).
class Registry {
  public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    static Registry& global();

    // factory may be empty for classes that are only ever a form's root (TForm1) or a base.
    // Adding a class again replaces its base and factory and keeps its properties.
    void addClass(const QByteArray& name, const QByteArray& base, Factory factory);
    // Adding a property again replaces it. Throws std::invalid_argument for an unknown class.
    void addProperty(const QByteArray& className, const QByteArray& property, Reader reader);

    bool hasClass(const QByteArray& name) const;
    // The reader of a property, searching the class and then its bases; null when the class
    // does not have the property. Both stay valid while no class or property is added:
    // a form applies hundreds of properties, and copying each reader cost more than its work.
    const Reader* reader(const QByteArray& className, const QByteArray& property) const;
    // Null for an unknown class or one without a factory.
    const Factory* factory(const QByteArray& className) const;

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* find(const QByteArray& name) const;
    // The class and its bases, the class first; stops at an unknown base or a cycle.
};

// Applies a parsed form to a root object that the caller has already created. First every
// child object is created through the registry, depth first in file order, parented to its
// enclosing object and named (objectName) after its form name, the root included, and given
// its font properties (Font.Name, ...) before its own children are made; then the other
// properties are applied, depth first in file order. So a property may name any object of
// the form (Menu = MainMenu1) through find(), even one further down the file. Throws
// FormError on an unknown class, property or handler, a duplicate name, and on any reader's
// or factory's failure.
class Loader {
  public:
    Loader(QObject* root, const QString& fileName, const Registry& registry = Registry::global());
    void load(const Object& form);

    QObject* root() const { return root_; }
    const QString& fileName() const { return fileName_; }
    // An object of the form by its form name (for values such as Menu = MainMenu1); nullptr
    // when there is none.
    QObject* find(const QByteArray& name) const;
    // Binds handler `name` of the root: the returned function calls the root's method of that
    // name with the sender, and with the item text where the method takes one, through the
    // handler guard. Throws std::invalid_argument ("Unknown handler <name>") when the root has
    // no such method. The function does nothing once the root is gone.
    std::function<void(QObject* sender)> handler(const QByteArray& name) const;
    std::function<void(QObject* sender, const QString& item)> itemHandler(
        const QByteArray& name) const;
    // Gives control place `order` in the tab chain of its siblings. The chains are made once
    // the whole form has been applied, each in ascending order, ties in file order.
    void setTabOrder(QWidget* control, int order);

  private:
    struct TabStop {
        QWidget* control;
        int order;
    };
    QObject* root_;
    QString fileName_;
    const Registry& registry_;
    QHash<QByteArray, QObject*> named_;
    QList<TabStop> tabStops_;

    void createChildren(const Object& node, QObject* parent, int depth);
    void applyFont(const Object& node, QObject* target);
    void applyProperties(const Object& node, QObject* target);
    void apply(const Object& node, const Property& p, QObject* target);
    void name(QObject* object, const Object& node);
    void chainTabStops();
};

// Loads a form file (a path or a Qt resource path such as ":/forms/Unit1") into root. A file
// that cannot be read is a FormError too (line 0).
void loadForm(QObject* root, const QString& path, const Registry& registry = Registry::global());

// Helpers for readers: each gives the value in the wanted form or throws
// std::invalid_argument with a cause that reads well after "<file>:<line>: ".
qint64 integerValue(const Value& value, qint64 min, qint64 max);
QByteArray stringValue(const Value& value);
QString textValue(const Value& value);  // a string's bytes as Latin-1 text
QByteArray identifierValue(const Value& value);
QByteArray binaryValue(const Value& value);
bool boolValue(const Value& value);  // True or False
// The index of the identifier in names ("alNone", "alTop", ...).
int enumValue(const Value& value, const QList<QByteArray>& names);

// The object a reader was given, as the class the reader is for; throws
// std::invalid_argument ("Not a QPushButton") when it is of another class.
template <class T>
T* as(QObject* target) {
    auto* object = qobject_cast<T*>(target);
    if (!object) {
        throw std::invalid_argument(std::string("Not a ") + T::staticMetaObject.className());
    }
    return object;
}

// Colours as the VCL stores them: an identifier (clBlack, clGray, clWhite, clBtnFace, ...) or
// an integer 0x00BBGGRR. System colours (clBtnFace, clWindow, ...) come from the application
// palette.
QColor colorFromValue(const Value& value);

// VCL font heights: negative is the character height in pixels (-11 is 8 points at 96 dpi),
// positive the cell height, which we take as the pixel size too.
int pixelSizeFromFontHeight(qint64 height);

// The face a font name of a form file is drawn with: the one the program named for it with
// setFontStandIn, else the name itself. A stand-in wins over a system face of that name, so a
// program that carries the faces its forms were laid out with looks the same on every system.
QString fontFace(const QString& name);
void setFontStandIn(const QString& name, const QString& face);

}  // namespace forms
