// Reads a form file line by line, a binary block straight through its lines. Every step looks
// only at what is in front of it, so the work is linear in the text and the tree never holds
// more than the text could describe.
#include <QByteArrayView>

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "forms/Forms.h"
#include "forms/Syntax.h"

namespace forms {
namespace {

using syntax::hexDigit;
using syntax::isIdentChar;
using syntax::isIdentStart;
using syntax::isSpace;

// Echoes of the input in messages are kept short: the input may be anything.
QString quoted(QByteArrayView text) {
    // Latin-1 turns every byte into one character, so no input can fail to convert. A text of 40
    // bytes is shown whole, one of 41 as its first 40 and three dots.
    constexpr qsizetype kMax = 40;
    QString s = QString::fromLatin1(text.first(qMin(text.size(), kMax)));
    return text.size() > kMax ? s + QStringLiteral("...") : s;
}

class Parser {
  public:
    Parser(const QByteArray& text, const QString& fileName) : text_(text), file_(fileName) {}
    Object run();

  private:
    QByteArrayView text_;
    QString file_;
    qsizetype next_ = 0;  // start of the next line in text_
    int lineNo_ = 0;
    QByteArrayView line_;  // the current line without surrounding whitespace
    qsizetype at_ = 0;     // read position in line_

    bool nextLine();
    [[noreturn]] void fail(const QString& cause) const { fail(lineNo_, cause); }
    [[noreturn]] void fail(int line, const QString& cause) const {
        throw FormError(file_, line, cause);
    }
    bool atEnd() const { return at_ >= line_.size(); }
    char peek() const { return atEnd() ? '\0' : line_[at_]; }
    void skipSpaces();
    QByteArrayView word();  // identifier characters and dots

    bool isObjectHeader() const;
    bool isEnd() const;
    Object objectHeader();
    Property property();
    Value value(const QByteArray& name);
    Value integer();
    Value string();
    Value binary(const QByteArray& name);
    void expectLineEnd(const QString& what);
    // The same for "<what> <name>": the text is made only for the message.
    void expectLineEnd(const char* what, const QByteArray& name);
    static bool endsLine(const char* p, const char* end);
};

// Returns false at the end of the text and leaves lineNo_ alone, so later errors name the last
// line read. A final newline adds no empty line: "a\n" has size 2, and after its one line next_ is
// 2.
bool Parser::nextLine() {
    if (next_ >= text_.size()) {
        return false;
    }
    qsizetype stop = text_.indexOf('\n', next_);
    if (stop < 0) {
        stop = text_.size();
    }
    QByteArrayView line = text_.sliced(next_, stop - next_);
    next_ = stop + 1;
    ++lineNo_;
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isSpace(line[begin])) {
        ++begin;
    }
    // A '\r' is dropped only at the end of a line, which makes CRLF files read like LF ones.
    while (end > begin && (isSpace(line[end - 1]) || line[end - 1] == '\r')) {
        --end;
    }
    line_ = line.sliced(begin, end - begin);
    at_ = 0;
    return true;
}

void Parser::skipSpaces() {
    while (!atEnd() && isSpace(line_[at_])) {
        ++at_;
    }
}

QByteArrayView Parser::word() {
    const qsizetype begin = at_;
    while (!atEnd() && (isIdentChar(line_[at_]) || line_[at_] == '.')) {
        ++at_;
    }
    return line_.sliced(begin, at_ - begin);
}

// A property may itself be called object: "object = 1" and "object=1" are not headers, while
// "object A: B" is one.
bool Parser::isObjectHeader() const {
    return line_.startsWith("object") && line_.size() > 6 && isSpace(line_[6]) &&
           !line_.sliced(6).trimmed().startsWith('=');
}

// "end = 1" is a property, but "end x" counts as an end so that run() can report the stray text.
bool Parser::isEnd() const {
    return line_.startsWith("end") &&
           (line_.size() == 3 || (isSpace(line_[3]) && !line_.sliced(3).trimmed().startsWith('=')));
}

// Keeps the unfinished objects on a stack instead of recursing. An object moves into its parent's
// children when its end is read, so children are kept in file order, and the one that empties the
// stack becomes the root.
Object Parser::run() {
    std::vector<Object> open;
    std::optional<Object> root;
    while (nextLine()) {
        if (line_.isEmpty() || line_.startsWith("//")) {
            continue;
        }
        // Once the root is closed, only blank lines and comments may follow; a second top-level
        // object fails here.
        if (root) {
            fail(QStringLiteral("Text after the end of the form: %1").arg(quoted(line_)));
        }
        if (isEnd()) {
            if (line_.size() != 3) {
                fail(QStringLiteral("Stray text after end"));
            }
            if (open.empty()) {
                fail(QStringLiteral("end without object"));
            }
            Object done = std::move(open.back());
            open.pop_back();
            if (open.empty()) {
                root = std::move(done);
            } else {
                open.back().children.append(std::move(done));
            }
        } else if (isObjectHeader()) {
            // Checked before the push, so at most kMaxDepth objects are open at once, the root
            // included. Loader::createChildren applies the same limit to trees it is given.
            if (open.size() >= static_cast<size_t>(kMaxDepth)) {
                fail(QStringLiteral("Objects nested too deeply"));
            }
            open.push_back(objectHeader());
        } else {
            if (open.empty()) {
                fail(QStringLiteral("Property outside an object"));
            }
            Property p = property();
            // An object's own properties must all come before its first child.
            if (!open.back().children.isEmpty()) {
                fail(QStringLiteral("Property %1 after a child object").arg(quoted(p.name)));
            }
            open.back().properties.append(std::move(p));
        }
    }
    // The innermost open object is reported at its header line, which is more use than the last
    // line of the file.
    if (!open.empty()) {
        fail(open.back().line,
             QStringLiteral("Missing end of object %1").arg(quoted(open.back().name)));
    }
    if (!root) {
        // Empty text never advances lineNo_, so the line is raised from 0 to 1.
        fail(qMax(lineNo_, 1), QStringLiteral("No object in form"));
    }
    return std::move(*root);
}

Object Parser::objectHeader() {
    Object node;
    node.line = lineNo_;
    // isObjectHeader() has already matched the six letters of "object" and a space after them.
    at_ = 6;
    skipSpaces();
    // word() also takes dots, so "a.b" is read whole and rejected as a bad name, not as a missing
    // colon.
    node.name = word().toByteArray();
    if (!syntax::isIdentifier(node.name)) {
        fail(QStringLiteral("Bad object name %1").arg(quoted(node.name)));
    }
    skipSpaces();
    if (peek() != ':') {
        fail(QStringLiteral("Missing : after object name %1").arg(quoted(node.name)));
    }
    ++at_;
    skipSpaces();
    node.className = word().toByteArray();
    if (!syntax::isIdentifier(node.className)) {
        fail(QStringLiteral("Bad class name %1").arg(quoted(node.className)));
    }
    expectLineEnd(QStringLiteral("class name"));
    return node;
}

Property Parser::property() {
    Property p;
    p.line = lineNo_;
    p.name = word().toByteArray();
    if (!syntax::isPropertyName(p.name)) {
        fail(QStringLiteral("Stray text: %1").arg(quoted(line_)));
    }
    skipSpaces();
    if (peek() != '=') {
        fail(QStringLiteral("Missing = after %1").arg(quoted(p.name)));
    }
    ++at_;
    skipSpaces();
    // A binary value can move the parser on by many lines; p.line was set beforehand and keeps the
    // line where the property starts.
    p.value = value(p.name);
    return p;
}

Value Parser::value(const QByteArray& name) {
    const char c = peek();
    if (atEnd()) {
        fail(QStringLiteral("Missing value of %1").arg(quoted(name)));
    }
    if (c == '{') {
        return binary(name);
    }
    Value v;
    if (c == '"') {
        v = string();
    } else if (c == '-' || c == '$' || (c >= '0' && c <= '9')) {
        v = integer();
    } else if (isIdentStart(c)) {
        const qsizetype begin = at_;
        while (!atEnd() && isIdentChar(line_[at_])) {
            ++at_;
        }
        v = Value::fromIdentifier(line_.sliced(begin, at_ - begin).toByteArray());
    } else {
        fail(QStringLiteral("Bad value of %1: %2").arg(quoted(name), quoted(line_.sliced(at_))));
    }
    expectLineEnd("value of", name);
    return v;
}

// Accepts an optional minus, then an optional $ for hex, so "-$10" is -16. The magnitude is
// gathered unsigned and gets its sign last.
Value Parser::integer() {
    const qsizetype begin = at_;
    const bool negative = peek() == '-';
    if (negative) {
        ++at_;
    }
    const bool hex = peek() == '$';
    if (hex) {
        ++at_;
    }
    const quint64 base = hex ? 16 : 10;
    // One past qint64's largest magnitude is allowed only for a negative number.
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    quint64 magnitude = 0;
    int digits = 0;
    bool overflow = false;
    while (!atEnd() && isIdentChar(line_[at_])) {
        const int d = hexDigit(line_[at_]);
        // A letter that is no digit of the base spoils the whole number: "12ab" is a bad integer,
        // not 12 with stray text. Zeroing digits sends it to the error below.
        if (d < 0 || quint64(d) >= base) {
            digits = 0;
            break;
        }
        // Tested before multiplying, since the product could wrap. For 9223372036854775808 the
        // last step compares 922337203685477580 with (limit - 8) / 10, which is 922337203685477579
        // without a minus, so it overflows, and 922337203685477580 with one, so it passes.
        overflow = overflow || magnitude > (limit - quint64(d)) / base;
        magnitude = magnitude * base + quint64(d);
        ++digits;
        ++at_;
    }
    if (digits == 0 || overflow) {
        // Moves on to the next space so that the message quotes the whole word.
        while (!atEnd() && !isSpace(line_[at_])) {
            ++at_;
        }
        fail(QStringLiteral("Bad integer %1").arg(quoted(line_.sliced(begin, at_ - begin))));
    }
    // Negating while still unsigned keeps the lowest value valid: a magnitude of 2^63 stays 2^63
    // and converts to the minimum of qint64, whereas negating it as signed would overflow.
    const qint64 v = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return Value::fromInteger(v);
}

// Bytes other than escapes are kept as they stand, with no decoding. A string must close on its
// own line; a line break inside it is written as \n.
Value Parser::string() {
    ++at_;  // the opening quote
    QByteArray out;
    for (;;) {
        if (atEnd()) {
            fail(QStringLiteral("Unterminated string"));
        }
        const char c = line_[at_++];
        if (c == '"') {
            return Value::fromString(out);
        }
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (atEnd()) {
            fail(QStringLiteral("Unterminated string"));
        }
        const char e = line_[at_++];
        switch (e) {
            case 'r':
                out.append('\r');
                break;
            case 'n':
                out.append('\n');
                break;
            case 't':
                out.append('\t');
                break;
            case '"':
                out.append('"');
                break;
            case '\\':
                out.append('\\');
                break;
            case 'x': {
                // Exactly two digits are taken: \x41 gives 4 * 16 + 1 = 65, and in \x412 the 2 is
                // an ordinary character. A position past the line counts as no digit.
                const int hi = at_ < line_.size() ? hexDigit(line_[at_]) : -1;
                const int lo = at_ + 1 < line_.size() ? hexDigit(line_[at_ + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    fail(QStringLiteral("Bad escape \\x in string: two hex digits expected"));
                }
                out.append(char(hi * 16 + lo));
                at_ += 2;
                break;
            }
            default:
                fail(
                    QStringLiteral("Bad escape \\%1 in string").arg(quoted(QByteArrayView(&e, 1))));
        }
    }
}

// Hex digit values by byte, kNotHex for every other byte: one lookup per input byte.
constexpr signed char kNotHex = -1;
// Built at compile time from hexDigit(), so both agree. Index it through uchar, because a plain
// char may be negative.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[size_t(c)] = static_cast<signed char>(hexDigit(char(c)));
    }
    return table;
}();

// Decodes 16 hex digits at p into 8 bytes at put; false, with nothing written, when any of
// the 16 is no hex digit. The pictures of a form are most of its text: one vector step takes
// what the table takes sixteen lookups for.
bool sixteenDigits(const char* p, char* put) {
#ifdef __SSE2__
    // The caller must have 16 readable bytes at p; they need no alignment.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Bytes from 0x80 up compare as negative, below '0': never a digit.
    const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
    // The digit test uses v, not lower: setting bit 0x20 would turn control bytes 0x10 to 0x19
    // into '0' to '9'.
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) {
        return false;
    }
    // '0'..'9' are 0x30..0x39 and 'A'..'F', 'a'..'f' end in 1..6: the low four bits, plus 9
    // for a letter.
    const __m128i nibbles = _mm_add_epi8(_mm_and_si128(v, _mm_set1_epi8(0x0F)),
                                         _mm_and_si128(letter, _mm_set1_epi8(9)));
    // Each 16-bit lane holds a digit pair, the first digit in its low byte.
    const __m128i pairs =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00FF)), 4),
                     _mm_srli_epi16(nibbles, 8));
    // For "4F" the nibbles are 4 and 15, and the lane becomes 0x40 | 0x0F = 0x4F. No lane exceeds
    // 255, so packing does not saturate.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(put), _mm_packus_epi16(pairs, pairs));
    return true;
#else
    // Gathered here first so that a bad digit leaves put untouched.
    char bytes[8];
    for (int i = 0; i < 8; ++i) {
        const int hi = kHexValues[uchar(p[2 * i])];
        const int lo = kHexValues[uchar(p[2 * i + 1])];
        if ((hi | lo) < 0) {
            return false;
        }
        bytes[i] = char(hi << 4 | lo);
    }
    std::memcpy(put, bytes, sizeof bytes);
    return true;
#endif
}

// The first byte from p on that is no space or tab: an indent is a run of spaces, looked at
// sixteen bytes at a time.
const char* pastSpaces(const char* p, const char* end) {
#ifdef __SSE2__
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned spaces = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
        if (spaces != 0xFFFF) {
            p += std::countr_one(spaces);
            break;
        }
        p += 16;
    }
#endif
    while (p != end && isSpace(*p)) {
        ++p;
    }
    return p;
}

// A block is read straight from the text rather than line by line: a form's pictures are most
// of its text, in lines of a few dozen digits each, and reading them as lines cost more than
// decoding them. The rules stay those of lines: a carriage return may only end one.
Value Parser::binary(const QByteArray& name) {
    const int start = lineNo_;
    const char* const text = text_.data();
    const char* const textEnd = text + text_.size();
    const char* p = line_.data() + at_ + 1;  // past the brace
    const char* lineStart = line_.data();
    int lineNo = lineNo_;
    // The block ends at the first closing brace at the latest, so half the text up to it
    // bounds the bytes: one allocation, and the loop below only stores.
    const auto* close = static_cast<const char*>(std::memchr(p, '}', size_t(textEnd - p)));
    QByteArray out(((close ? close : textEnd) - p) / 2, Qt::Uninitialized);
    char* put = out.data();
    int high = -1;  // a pending first digit of a byte
    for (;;) {
        // Blocks are long runs of digit pairs: take whole pairs while there are some.
        while (high < 0 && textEnd - p >= 16 && kHexValues[uchar(*p)] != kNotHex &&
               sixteenDigits(p, put)) {
            put += 8;
            p += 16;
        }
        if (p == textEnd) {
            fail(start, QStringLiteral("Unterminated binary block of %1").arg(quoted(name)));
        }
        const char c = *p;
        const signed char d = kHexValues[uchar(c)];
        if (d != kNotHex) {
            if (high < 0) {
                high = d;
            } else {
                *put++ = char(high * 16 + d);
                high = -1;
            }
            ++p;
        } else if (isSpace(c) || c == '\n') {
            // The line break and indent between two lines of digits, in one go.
            do {
                if (*p == '\n') {
                    lineStart = p + 1;
                    ++lineNo;
                }
                p = pastSpaces(p + 1, textEnd);
            } while (p != textEnd && *p == '\n');
        } else if (c == '\r' && endsLine(p, textEnd)) {
            ++p;
        } else if (c == '}') {
            if (high >= 0) {
                fail(lineNo, QStringLiteral("Odd number of hex digits in %1").arg(quoted(name)));
            }
            // On with the line of the brace as the current line, read past the brace.
            next_ = lineStart - text;
            lineNo_ = lineNo - 1;
            nextLine();
            at_ = p + 1 - line_.data();
            expectLineEnd("binary block of", name);
            out.truncate(put - out.constData());
            return Value::fromBinary(out);
        } else {
            fail(lineNo, QStringLiteral("Bad hex digit %1 in %2")
                             .arg(quoted(QByteArrayView(&c, 1)), quoted(name)));
        }
    }
}

// Whether only carriage returns, spaces and tabs follow p up to the end of its line.
bool Parser::endsLine(const char* p, const char* end) {
    while (p != end && (*p == '\r' || isSpace(*p))) {
        ++p;
    }
    return p == end || *p == '\n';
}

void Parser::expectLineEnd(const QString& what) {
    skipSpaces();
    if (!atEnd()) {
        fail(QStringLiteral("Stray text after %1: %2").arg(what, quoted(line_.sliced(at_))));
    }
}

void Parser::expectLineEnd(const char* what, const QByteArray& name) {
    skipSpaces();
    if (!atEnd()) {
        expectLineEnd(QLatin1String(what) + u' ' + quoted(name));
    }
}

}  // namespace

Object parse(const QByteArray& text, const QString& fileName) {
    return Parser(text, fileName).run();
}

}  // namespace forms
