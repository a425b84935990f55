// Golden pairs of the form layer: each folder under tests/data/forms-golden holds a form file
// (input.form, whose first line says what the case proves) and the dump of the object tree
// that loading it gives (expected.txt). Adding a case is adding a folder.
//
// KRVN_UPDATE_GOLDEN=1 writes the dumps instead of comparing them; read what changed before
// committing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include "SampleClasses.h"
#include "forms/DockLayout.h"
#include "forms/Forms.h"

namespace {

// The returned names end up in expected.txt, so renaming one changes the dump of each docked
// widget. There is no default case, which lets a compiler warn about an enumerator that is not
// handled.
const char* alignName(forms::Align align) {
    switch (align) {
        case forms::Align::None:
            return "None";
        case forms::Align::Top:
            return "Top";
        case forms::Align::Bottom:
            return "Bottom";
        case forms::Align::Left:
            return "Left";
        case forms::Align::Right:
            return "Right";
        case forms::Align::Client:
            return "Client";
    }
    return "?";
}

// Keeps a string on one line and in plain ASCII, whatever it holds: U+00E9 comes out as \xE9 and a
// line feed as \x0A. Two digits are the minimum, not the limit, so U+20AC takes four: \x20AC.
QByteArray quoted(const QString& text) {
    QByteArray out = "\"";
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u >= 0x7F) {
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        } else {
            out += char(u);
        }
    }
    return out + '"';
}

// QColor::name() gives #rrggbb without alpha, so two colours that differ only in opacity dump
// alike.
QByteArray colour(const QColor& c) {
    return c.name().toLatin1();
}

void dumpWidget(QByteArray& out, const QByteArray& pad, const QWidget* w) {
    const QRect g = w->geometry();
    out += pad + "geometry " + QByteArray::number(g.x()) + ',' + QByteArray::number(g.y()) + ' ' +
           QByteArray::number(g.width()) + 'x' + QByteArray::number(g.height()) + '\n';
    // The form is not shown here, so isVisible() would be false throughout; isHidden() picks out
    // the widgets hidden explicitly. A window counts as hidden until it is shown, so the root is
    // left out by its missing parent.
    if (w->isHidden() && w->parentWidget()) {
        out += pad + "hidden\n";
    }
    if (const forms::Align align = forms::DockLayout::alignOf(w); align != forms::Align::None) {
        out += pad + "docked " + alignName(align) + '\n';
    }
    if (w->autoFillBackground()) {
        out += pad + "colour " + colour(w->palette().color(w->backgroundRole())) + '\n';
    }
    // The attribute marks a widget with a font of its own, so an inherited font leaves no line.
    // pixelSize() is -1 for a font sized in points.
    if (w->testAttribute(Qt::WA_SetFont)) {
        out += pad + "font " + quoted(w->font().family()) + ' ' +
               QByteArray::number(w->font().pixelSize()) + "px\n";
    }
    const QColor text = w->palette().color(w->foregroundRole());
    // The reference is the application's default palette for this widget, not the parent's, so a
    // colour inherited from a parent can show up here too.
    if (text != QApplication::palette(w).color(w->foregroundRole())) {
        out += pad + "text colour " + colour(text) + '\n';
    }
    if (!w->toolTip().isEmpty()) {
        out += pad + "hint " + quoted(w->toolTip()) + '\n';
    }
    if (w->isWindow() && !w->windowTitle().isEmpty()) {
        out += pad + "caption " + quoted(w->windowTitle()) + '\n';
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        out += pad + "caption " + quoted(button->text()) + '\n';
    }
}

// Writes an object, its details and then its named children, depth first. Details and children
// share one indentation: at depth 1 the heading has two spaces and both of them have four.
void dumpObject(QByteArray& out, const QObject* o, int depth) {
    const QByteArray pad(2 * depth, ' ');
    out += pad + o->objectName().toLatin1() + ": " + o->metaObject()->className() + '\n';
    const QByteArray inner = pad + "  ";
    if (const auto* w = qobject_cast<const QWidget*>(o)) {
        dumpWidget(out, inner, w);
    }
    if (const auto* form = qobject_cast<const SampleForm*>(o); form && form->link) {
        out += inner + "link " + form->link->objectName().toLatin1() + '\n';
    }
    if (const auto* list = qobject_cast<const SampleList*>(o)) {
        out += inner + "text " + quoted(QString::fromLatin1(list->text)) + '\n';
        out += inner + "data " + list->data.toHex(' ') + '\n';
        out += inner + "item handler " + (list->onItem ? "bound" : "none") + '\n';
    }
    // The walk stops at an unnamed object, so named ones beneath it are not dumped either.
    // Children come in the order Qt holds them, which raising or lowering a widget changes.
    for (const QObject* child : o->children()) {
        // Objects the form did not name (layouts, a widget's own parts) are not the form's.
        if (!child->objectName().isEmpty()) {
            dumpObject(out, child, depth + 1);
        }
    }
}

// The named controls that Tab visits from the root, in order.
QByteArray tabChain(QWidget* root) {
    QByteArray chain;
    // The focus chain is a ring, so the walk ends on coming back to the root.
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus)) {
            chain += (chain.isEmpty() ? "" : " ") + w->objectName().toLatin1();
        }
    }
    return chain;
}

QByteArray dumpForm(SampleForm& root) {
    // Docking happens when a layout first runs, which showing would do; run them here.
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (w->layout()) {
            w->layout()->activate();
        }
    }
    // findChildren() returns descendants only, so the root's own layout needs this separate step.
    if (root.layout()) {
        root.layout()->activate();
    }
    QByteArray out;
    dumpObject(out, &root, 0);
    out += "tab order: " + tabChain(&root) + '\n';
    return out;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A function that returns a value cannot use ASSERT_TRUE. After a failed open the result is
    // empty, and the caller goes on with that.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(FormGolden, EachFormLoadsToItsExpectedTree) {
    const QDir cases(QStringLiteral(KRVN_TEST_DATA "/forms-golden"));
    const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Without this, a wrong data path would give an empty loop and a passing test.
    ASSERT_FALSE(names.isEmpty());
    // Only the presence of the variable counts: setting it to 0 rewrites the dumps as well.
    const bool update = qEnvironmentVariableIsSet("KRVN_UPDATE_GOLDEN");
    forms::Registry registry;
    registerSampleClasses(registry);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString input = cases.filePath(name + "/input.form");
        // Each case gets a fresh root, so nothing carries over from the form before it; the
        // registry is shared.
        SampleForm root;
        forms::loadForm(&root, input, registry);
        const QByteArray dump = dumpForm(root);
        QFile expected(cases.filePath(name + "/expected.txt"));
        if (update) {
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
            expected.write(dump);
            continue;
        }
        EXPECT_EQ(dump.toStdString(), readFile(expected.fileName()).toStdString());
    }
}

}  // namespace
