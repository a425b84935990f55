#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <QPointer>
#include <QResource>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "forms/Forms.h"

namespace forms {
namespace {

QString text(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// The root's method `name(signature)`, or an invalid QMetaMethod.
QMetaMethod rootMethod(QObject* root, const QByteArray& name, const char* parameters) {
    if (!root) {
        return {};
    }
    const QByteArray signature = QMetaObject::normalizedSignature(name + parameters);
    const int index = root->metaObject()->indexOfMethod(signature.constData());
    return index < 0 ? QMetaMethod() : root->metaObject()->method(index);
}

int depth(const QWidget* widget) {
    int n = 0;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        ++n;
    }
    return n;
}

// The controls that Tab stops at within each of controls (siblings, in their tab order) and
// their window's part below them, control by control, each control's in the order the focus
// chain has them now. A container that takes no focus itself (a group box, a panel) still
// holds them; Qt's setTabOrder ignores such a control, so the chain is made of these. One walk
// of the chain serves all the siblings: each stop belongs to the one it lies within.
QList<QWidget*> tabStopsWithin(const QList<QWidget*>& controls) {
    QHash<const QWidget*, qsizetype> index;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        index.insert(controls[i], i);
    }
    QWidget* const parent = controls.front()->parentWidget();
    std::vector<QList<QWidget*>> within(size_t(controls.size()));
    QWidget* const start = controls.front()->window();
    QWidget* w = start;
    do {
        if (w->window() == start && (w->focusPolicy() & Qt::TabFocus)) {
            // The sibling w lies within is its ancestor just below the parent, in its window.
            const QWidget* sibling = w;
            while (sibling->parentWidget() != parent && !sibling->isWindow()) {
                sibling = sibling->parentWidget();
            }
            const auto found = index.constFind(sibling);
            if (sibling->parentWidget() == parent && found != index.cend()) {
                within[size_t(*found)].append(w);
            }
        }
        w = w->nextInFocusChain();
    } while (w && w != start);
    QList<QWidget*> stops;
    for (const QList<QWidget*>& part : within) {
        stops += part;
    }
    return stops;
}

HandlerGuard& handlerGuard() {
    static HandlerGuard guard;
    return guard;
}

void runGuarded(const std::function<void()>& call) {
    if (const HandlerGuard& guard = handlerGuard()) {
        guard(call);
    } else {
        call();
    }
}

[[noreturn]] void unknownHandler(const QByteArray& name) {
    throw std::invalid_argument("Unknown handler " + name.toStdString());
}

// An uncompressed resource is parsed where it lies, in the program's own image: copying a
// megabyte of form text out first would only cost time and memory. The parse keeps no view
// of the text, so the borrowed bytes need not outlive it.
QByteArray formText(const QString& path) {
    // QResource also takes a path without the colon; a file on disk must not be mistaken for
    // a resource.
    const QResource resource(path.startsWith(u':') ? path : QString());
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
        resource.data()) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       qsizetype(resource.size()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FormError(path, 0,
                        QStringLiteral("Cannot read the form file: %1").arg(file.errorString()));
    }
    return file.readAll();
}

// A control's font is applied as soon as the control exists, before its children do: they
// inherit it, and setting it first spares telling each of them of the change and measuring
// their texts in a font they never show. A font names no other object, so nothing it needs is
// made later.
bool isFontProperty(const Property& p) {
    return p.name.startsWith("Font.");
}

}  // namespace

Loader::Loader(QObject* root, const QString& fileName, const Registry& registry)
    : root_(root), fileName_(fileName), registry_(registry) {}

void Loader::load(const Object& form) {
    if (!root_) {
        throw FormError(fileName_, form.line, QStringLiteral("No object to load the form into"));
    }
    if (!registry_.hasClass(form.className)) {
        throw FormError(fileName_, form.line,
                        QStringLiteral("Unknown class %1").arg(text(form.className)));
    }
    named_.clear();
    tabStops_.clear();
    name(root_, form);
    applyFont(form, root_);
    createChildren(form, root_, 1);
    applyProperties(form, root_);
    chainTabStops();
}

void Loader::setTabOrder(QWidget* control, int order) {
    tabStops_.append({control, order});
}

void Loader::chainTabStops() {
    QList<QWidget*> parents;
    for (const TabStop& stop : tabStops_) {
        if (!parents.contains(stop.control->parentWidget())) {
            parents.append(stop.control->parentWidget());
        }
    }
    // Inner chains first: a container moves into its place with its controls in their order.
    std::stable_sort(parents.begin(), parents.end(),
                     [](const QWidget* a, const QWidget* b) { return depth(a) > depth(b); });
    for (QWidget* parent : parents) {
        QList<TabStop> chain;
        std::copy_if(tabStops_.begin(), tabStops_.end(), std::back_inserter(chain),
                     [parent](const TabStop& s) { return s.control->parentWidget() == parent; });
        std::stable_sort(chain.begin(), chain.end(),
                         [](const TabStop& a, const TabStop& b) { return a.order < b.order; });
        QList<QWidget*> controls;
        for (const TabStop& stop : chain) {
            controls.append(stop.control);
        }
        const QList<QWidget*> sequence = tabStopsWithin(controls);
        // Qt moves only `second` behind `first`, so each in turn follows the one before.
        for (qsizetype i = 1; i < sequence.size(); ++i) {
            QWidget::setTabOrder(sequence[i - 1], sequence[i]);
        }
    }
}

void Loader::name(QObject* object, const Object& node) {
    if (named_.contains(node.name)) {
        throw FormError(fileName_, node.line,
                        QStringLiteral("Duplicate name %1").arg(text(node.name)));
    }
    object->setObjectName(text(node.name));
    named_.insert(node.name, object);
}

void Loader::createChildren(const Object& node, QObject* parent, int depth) {
    if (depth > kMaxDepth) {
        throw FormError(fileName_, node.line, QStringLiteral("Objects nested too deeply"));
    }
    for (const Object& child : node.children) {
        if (!registry_.hasClass(child.className)) {
            throw FormError(fileName_, child.line,
                            QStringLiteral("Unknown class %1").arg(text(child.className)));
        }
        const Factory* factory = registry_.factory(child.className);
        if (!factory) {
            throw FormError(
                fileName_, child.line,
                QStringLiteral("Class %1 cannot be created in a form").arg(text(child.className)));
        }
        QObject* object = nullptr;
        try {
            object = (*factory)(parent);
        } catch (const std::exception& e) {
            throw FormError(fileName_, child.line, QString::fromUtf8(e.what()));
        } catch (...) {
            throw FormError(fileName_, child.line, QStringLiteral("Unknown error"));
        }
        if (!object) {
            throw FormError(fileName_, child.line,
                            QStringLiteral("Class %1 made no object").arg(text(child.className)));
        }
        name(object, child);
        applyFont(child, object);
        createChildren(child, object, depth + 1);
    }
}

void Loader::applyFont(const Object& node, QObject* target) {
    for (const Property& p : node.properties) {
        if (isFontProperty(p)) {
            apply(node, p, target);
        }
    }
}

void Loader::applyProperties(const Object& node, QObject* target) {
    for (const Property& p : node.properties) {
        if (!isFontProperty(p)) {
            apply(node, p, target);
        }
    }
    for (const Object& child : node.children) {
        applyProperties(child, named_.value(child.name));
    }
}

void Loader::apply(const Object& node, const Property& p, QObject* target) {
    const Reader* reader = registry_.reader(node.className, p.name);
    if (!reader) {
        throw FormError(
            fileName_, p.line,
            QStringLiteral("Unknown property %1 of %2").arg(text(p.name), text(node.className)));
    }
    try {
        (*reader)(target, p.value, *this);
    } catch (const FormError&) {
        throw;
    } catch (const std::exception& e) {
        throw FormError(fileName_, p.line, QString::fromUtf8(e.what()));
    } catch (...) {
        throw FormError(fileName_, p.line, QStringLiteral("Unknown error"));
    }
}

QObject* Loader::find(const QByteArray& name) const {
    return named_.value(name);
}

std::function<void(QObject*)> Loader::handler(const QByteArray& name) const {
    const QMetaMethod method = rootMethod(root_, name, "(QObject*)");
    if (!method.isValid()) {
        unknownHandler(name);
    }
    return [root = QPointer<QObject>(root_), method](QObject* sender) {
        if (root) {
            runGuarded(
                [&] { method.invoke(root.data(), Qt::DirectConnection, Q_ARG(QObject*, sender)); });
        }
    };
}

std::function<void(QObject*, const QString&)> Loader::itemHandler(const QByteArray& name) const {
    const QMetaMethod method = rootMethod(root_, name, "(QObject*,QString)");
    if (!method.isValid()) {
        unknownHandler(name);
    }
    return [root = QPointer<QObject>(root_), method](QObject* sender, const QString& item) {
        if (root) {
            runGuarded([&] {
                method.invoke(root.data(), Qt::DirectConnection, Q_ARG(QObject*, sender),
                              Q_ARG(QString, item));
            });
        }
    };
}

void setHandlerGuard(HandlerGuard guard) {
    handlerGuard() = std::move(guard);
}

void loadForm(QObject* root, const QString& path, const Registry& registry) {
    const QByteArray bytes = formText(path);
    Loader(root, path, registry).load(parse(bytes, path));
}

}  // namespace forms
