// Writes a tree as a form file: two spaces of indentation per level, LF line ends, binary
// blocks broken into lines of 32 bytes so that the 100 KB image streams stay readable.
#include <stdexcept>

#include "forms/Forms.h"
#include "forms/Syntax.h"

namespace forms {
namespace {

constexpr qsizetype kBytesPerLine = 32;
// Indexed by half a byte, 0 to 15, so hex comes out in upper case.
const char kHex[] = "0123456789ABCDEF";

// Guards text that goes out without quotes or escapes, where a bad name would change the structure
// of the file. The message quotes at most 40 bytes of it.
void check(bool ok, const char* what, const QByteArray& text) {
    if (!ok) {
        throw std::invalid_argument(std::string("Cannot write ") + what + " \"" +
                                    text.left(40).toStdString() + "\"");
    }
}

void appendString(QByteArray& out, const QByteArray& text) {
    out.append('"');
    for (char c : text) {
        // Where char is signed, 0xE9 would be negative: the range test and the kHex index below
        // need the unsigned value.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\r':
                out.append("\\r");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            default:
                if (u < 0x20 || u >= 0x7F) {
                    // Two digits even for small values: 0x07 gives \x07 and 0xE9 gives \xE9. The
                    // output is therefore printable ASCII whatever bytes the string holds.
                    out.append("\\x").append(kHex[u >> 4]).append(kHex[u & 15]);
                } else {
                    out.append(c);
                }
        }
    }
    out.append('"');
}

void appendBinary(QByteArray& out, const QByteArray& data, const QByteArray& indent) {
    // An empty block stays on one line; the code below would put its closing brace on a line of
    // its own.
    if (data.isEmpty()) {
        out.append("{}");
        return;
    }
    out.append('{');
    for (qsizetype i = 0; i < data.size(); ++i) {
        // Breaks fall before bytes 0, 32, 64 and so on, so 40 bytes make one line of 32 and one of
        // 8.
        if (i % kBytesPerLine == 0) {
            out.append('\n').append(indent).append("  ");
        }
        const auto u = static_cast<unsigned char>(data[i]);
        out.append(kHex[u >> 4]).append(kHex[u & 15]);
    }
    out.append('\n').append(indent).append('}');
}

// indent is that of the property's own line: binary data goes two spaces deeper and the closing
// brace lines up with the property name.
void appendValue(QByteArray& out, const Property& p, const QByteArray& indent) {
    const Value& v = p.value;
    switch (v.kind) {
        case Value::Kind::Integer:
            out.append(QByteArray::number(v.integer));
            break;
        case Value::Kind::String:
            appendString(out, v.bytes);
            break;
        case Value::Kind::Identifier:
            check(syntax::isIdentifier(v.bytes), "identifier", v.bytes);
            out.append(v.bytes);
            break;
        case Value::Kind::Binary:
            appendBinary(out, v.bytes, indent);
            break;
    }
}

// Writes a node and then, by recursion, its subtree. The root has depth 0, so at most kMaxDepth
// levels are written, which also bounds the recursion.
void appendObject(QByteArray& out, const Object& node, int depth) {
    check(depth < kMaxDepth, "object nested this deep", node.name);
    check(syntax::isIdentifier(node.name), "object name", node.name);
    check(syntax::isIdentifier(node.className), "class name", node.className);
    const QByteArray indent(2 * depth, ' ');
    out.append(indent).append("object ").append(node.name).append(": ").append(node.className);
    out.append('\n');
    const QByteArray inner = indent + "  ";
    for (const Property& p : node.properties) {
        check(syntax::isPropertyName(p.name), "property name", p.name);
        out.append(inner).append(p.name).append(" = ");
        appendValue(out, p, inner);
        out.append('\n');
    }
    // Children follow all the properties, each list in its stored order; the tree keeps no record
    // of how the two might have been mixed.
    for (const Object& child : node.children) {
        appendObject(out, child, depth + 1);
    }
    out.append(indent).append("end\n");
}

}  // namespace

// A failed check anywhere in the tree throws out of here, so the caller gets the complete text or
// none.
QByteArray write(const Object& root) {
    QByteArray out;
    appendObject(out, root, 0);
    return out;
}

}  // namespace forms
