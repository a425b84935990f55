/*
 * Checks the form text reader and writer against a sample file, hand-built trees and deliberately
 * broken text. Trees that can be written go through forms::write and back through forms::parse and
 * must come out equal, so each side tests the other. Malformed input must end in a FormError,
 * whose line and cause are compared with expected values. Random damage is generated from a fixed
 * seed, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include <cctype>

#include "SampleClasses.h"
#include "forms/Forms.h"

using forms::FormError;
using forms::Object;
using forms::Property;
using forms::Value;

namespace {

// A failed open is recorded without stopping the caller, which then goes on with whatever readAll
// gives for the unopened file.
QByteArray sampleText() {
    QFile file(sampleFormPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Finds the first property whose name matches exactly. The result points into the node's own list,
// so it holds only while that tree lives and its properties stay unchanged; nullptr lets the
// caller assert on a missing name.
const Property* property(const Object& node, const QByteArray& name) {
    for (const Property& p : node.properties) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

TEST(Parser, ReadsEveryValueKindAndTheNesting) {
    const Object root = forms::parse(sampleText(), "Sample.form");
    EXPECT_EQ(root.name, "Sample1");
    EXPECT_EQ(root.className, "TSampleForm");
    EXPECT_EQ(root.line, 3);
    // The child counts are asserted, not just expected, because the indexing that follows would
    // run past the end of a shorter list.
    ASSERT_EQ(root.children.size(), 2);
    const Object& panel = root.children[0];
    ASSERT_EQ(panel.children.size(), 1);
    EXPECT_EQ(panel.children[0].name, "Button1");
    EXPECT_EQ(panel.children[0].className, "TButton");

    struct Row {
        const Object* node;
        QByteArray name;
        Value value;
    };
    // In Caption the space after \xE9 ends the hex escape, and \\\ttab is a backslash, a tab and
    // the word tab. The string thus mixes a non-ASCII byte, quotes, a line break and a backslash.
    const Row rows[] = {
        {&root, "Left", Value::fromInteger(-8)},
        {&root, "Top", Value::fromInteger(16)},
        {&root, "Color", Value::fromIdentifier("clGray")},
        {&root, "Caption", Value::fromString("Caf\xE9 \"one\"\r\n\\\ttab")},
        {&panel, "Color", Value::fromInteger(0xFF8000)},
        {&root.children[1], "Items.Data", Value::fromBinary(QByteArray::fromHex("00010203FFABCD"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const Property* p = property(*row.node, row.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->value, row.value);
    }
    // These numbers are tied to the sample file's layout: adding or removing a line above either
    // property means changing them.
    EXPECT_EQ(property(root.children[1], "Items.Data")->line, 35);
    EXPECT_EQ(property(root.children[1], "OnItem")->line, 39);
}

TEST(Parser, WrittenTextReadsBackToTheSameTree) {
    const Object sample = forms::parse(sampleText(), "Sample.form");
    const QByteArray written = forms::write(sample);
    EXPECT_EQ(forms::parse(written, "w"), sample);
    EXPECT_EQ(forms::write(forms::parse(written, "w")), written);

    // Values at the edges of what a form holds: every byte in a string, a sidebar-sized
    // binary block, the integer limits, empty values, a property named like a keyword.
    QByteArray allBytes;
    // The counter is an int because a char could not reach 256 to end the loop. The bytes include
    // zero, quote, backslash and line feed, which the writer must put in a form that keeps the
    // string on one line.
    for (int b = 0; b < 256; ++b) {
        allBytes.append(char(b));
    }
    QByteArray image(102544, '\0');
    QRandomGenerator random(7);
    for (char& c : image) {
        c = char(random.bounded(256));
    }
    Object tree{"Form1", "TForm1", {}, {}, 0};
    // The last two entries make the parser tell a property called end or object from the line that
    // closes or opens an object.
    tree.properties = {
        {"Text", Value::fromString(allBytes), 0},
        {"Empty", Value::fromString({}), 0},
        {"Items.Images", Value::fromBinary(image), 0},
        {"NoImages", Value::fromBinary({}), 0},
        {"Low", Value::fromInteger(std::numeric_limits<qint64>::min()), 0},
        {"High", Value::fromInteger(std::numeric_limits<qint64>::max()), 0},
        {"end", Value::fromIdentifier("end"), 0},
        {"object", Value::fromIdentifier("object"), 0},
    };
    Object child{"Outlook1", "TOutlook", {{"ActiveTab", Value::fromInteger(1), 0}}, {}, 0};
    child.children.append(Object{"Inner", "TPanel", {}, {}, 0});
    tree.children = {child, Object{"Empty1", "TPanel", {}, {}, 0}};
    const QByteArray text = forms::write(tree);
    EXPECT_EQ(forms::parse(text, "w"), tree);
    // Strings stay on their line; binary blocks are broken into short ones.
    for (const QByteArray& line : text.split('\n')) {
        if (!line.contains('"')) {
            EXPECT_LE(line.size(), 80) << line.left(80).toStdString();
        }
    }
}

// Long runs of digits are read many at a time; the result is the same in either case, with
// a byte's two digits apart, and a stray byte anywhere in a run is found.
TEST(Parser, ReadsLongRunsOfHexDigitsAsShortOnes) {
    QByteArray bytes;
    // Gives 07, 3c, 71 and so on, wrapping at 256. The 37 bytes make 74 digits, which is no
    // multiple of 16, so a reader taking 16 at a time has a tail left over.
    for (int i = 0; i < 37; ++i) {
        bytes.append(char(i * 53 + 7));
    }
    QByteArray hex = bytes.toHex();
    // A step of three lands on high and low digits in turn, so 073c71 becomes 073C71 and single
    // bytes mix both cases.
    for (qsizetype i = 0; i < hex.size(); i += 3) {
        hex[i] = char(std::toupper(uchar(hex[i])));
    }
    // The second copy is split after 33 digits, between the two digits of its seventeenth byte, so
    // a pending half byte must be carried across the space.
    const QByteArray text = "object A: T\n  B = {\n    " + hex + "\n    " + hex.left(33) + " " +
                            hex.mid(33) + "\n  }\nend\n";
    const Object tree = forms::parse(text, "hex.form");
    ASSERT_EQ(tree.properties.size(), 1);
    EXPECT_EQ(tree.properties[0].value, Value::fromBinary(bytes + bytes));
    // Carriage returns before line ends, and spaces and tabs after them, are line ends too.
    QByteArray crLf = text;
    crLf.replace("\n", " \r\t\r\n");
    EXPECT_EQ(forms::parse(crLf, "hex.form"), tree);
    // Indents longer than a vector step, with a tab in them.
    QByteArray deep = text;
    // Only the two digit lines start with four spaces, so they alone get the deeper indent.
    deep.replace("\n    ", "\n" + QByteArray(37, ' ') + "\t ");
    EXPECT_EQ(forms::parse(deep, "hex.form"), tree);

    const QByteArray run = bytes.toHex().left(48);
    // The first six characters sit just outside 0-9, A-F and a-f in ASCII. The last two have the
    // top bit set; \xC6 would turn into F if that bit were dropped.
    for (const char bad : {'/', ':', '@', 'G', '`', 'g', ' ', '\x80', '\xC6'}) {
        for (qsizetype at = 0; at < run.size(); ++at) {
            QByteArray line = run;
            line[at] = bad;
            const QByteArray badText = "object A: T\n  B = {\n    " + line + "\n  }\nend\n";
            SCOPED_TRACE(badText.toStdString());
            try {
                forms::parse(badText, "bad.form");
                ADD_FAILURE() << "parsed";
            } catch (const FormError& e) {
                EXPECT_EQ(e.line(), bad == ' ' ? 4 : 3);
                EXPECT_TRUE(e.cause().startsWith(bad == ' ' ? QStringLiteral("Odd number")
                                                            : QStringLiteral("Bad hex digit")))
                    << e.cause().toStdString();
            }
        }
    }
}

TEST(Writer, RefusesWhatCouldNotBeReadBack) {
    // Each tree breaks one rule: a space in an object name, an empty part between dots, and an
    // identifier starting with a digit, which would read back as a bad integer.
    const Object badName{"two words", "TForm1", {}, {}, 0};
    const Object badProperty{"Form1", "TForm1", {{"Font..Name", Value::fromInteger(1), 0}}, {}, 0};
    const Object badIdentifier{"Form1", "TForm1", {{"A", Value::fromIdentifier("1x"), 0}}, {}, 0};
    for (const Object& tree : {badName, badProperty, badIdentifier}) {
        EXPECT_THROW(forms::write(tree), std::invalid_argument);
    }
}

TEST(Parser, ReportsTheLineAndCauseOfMalformedText) {
    struct Row {
        const char* text;
        int line;
        const char* cause;
    };
    const Row rows[] = {
        {"object A: T\n  S = \"abc\nend\n", 2, "Unterminated string"},
        {"object A: T\n  S = \"ab\\\"\nend\n", 2, "Unterminated string"},
        {"object A: T\n  S = \"a\\qb\"\nend\n", 2, "Bad escape \\q in string"},
        {"object A: T\n  S = \"a\\x4\"\nend\n", 2,
         "Bad escape \\x in string: two hex digits expected"},
        {"object A: T\n  B = {\n    ABC\n  }\nend\n", 4, "Odd number of hex digits in B"},
        {"object A: T\n  B = { AB CG }\nend\n", 2, "Bad hex digit G in B"},
        {"object A: T\n  B = {\n    AB\n", 2, "Unterminated binary block of B"},
        {"object A: T\n  B = {\n    AB\rCD\n  }\nend\n", 3, "Bad hex digit \r in B"},
        {"object A: T\n  B = {\n    AB\r\n  } x\nend\n", 4,
         "Stray text after binary block of B: x"},
        {"object A: T\n  B = { AB }}\nend\n", 2, "Stray text after binary block of B: }"},
        {"object A: T\n  object B: T\n  end\n", 1, "Missing end of object A"},
        {"object A: T\n  object B: T\n    X = 1\n", 2, "Missing end of object B"},
        {"object A: T\nend\nend\n", 3, "Text after the end of the form: end"},
        {"end\n", 1, "end without object"},
        {"object A: T\nend x\n", 2, "Stray text after end"},
        {"object A: T\n  X = 1 2\nend\n", 2, "Stray text after value of X: 2"},
        {"object A: T\n  X = \"a\" b\nend\n", 2, "Stray text after value of X: b"},
        {"object A: T\n  X = 12ab\nend\n", 2, "Bad integer 12ab"},
        {"object A: T\n  X = 9223372036854775808\nend\n", 2, "Bad integer 9223372036854775808"},
        {"object A: T\n  X = $\nend\n", 2, "Bad integer $"},
        {"object A: T\n  X 1\nend\n", 2, "Missing = after X"},
        {"object A: T\n  X =\nend\n", 2, "Missing value of X"},
        {"object A: T\n  X = @\nend\n", 2, "Bad value of X: @"},
        {"object A: T\n  = 1\nend\n", 2, "Stray text: = 1"},
        {"X = 1\n", 1, "Property outside an object"},
        {"object A: T\n  object B: T\n  end\n  X = 1\nend\n", 4, "Property X after a child object"},
        {"object A T\nend\n", 1, "Missing : after object name A"},
        {"object 1A: T\nend\n", 1, "Bad object name 1A"},
        {"object A: T.U\nend\n", 1, "Bad class name T.U"},
        {"", 1, "No object in form"},
        {"// only a comment\n\n", 2, "No object in form"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            forms::parse(row.text, "bad.form");
            ADD_FAILURE() << "parsed";
        } catch (const FormError& e) {
            EXPECT_EQ(e.file(), "bad.form");
            EXPECT_EQ(e.line(), row.line);
            EXPECT_EQ(e.cause(), QString::fromLatin1(row.cause));
        }
    }
}

TEST(Parser, RefusesNestingBeyondTheLimit) {
    QByteArray text;
    for (int i = 0; i <= forms::kMaxDepth; ++i) {
        text += "object A" + QByteArray::number(i) + ": T\n";
    }
    try {
        forms::parse(text, "deep.form");
        ADD_FAILURE() << "parsed";
    } catch (const FormError& e) {
        EXPECT_EQ(e.line(), forms::kMaxDepth + 1);
        EXPECT_EQ(e.cause(), "Objects nested too deeply");
    }
}

// Damaged copies of the sample either parse or fail with a FormError; run under the
// sanitizers this also shows that no byte is read outside the text.
TEST(Parser, SurvivesDamagedText) {
    const QByteArray sample = sampleText();
    QRandomGenerator random(1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray text = sample;
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            const int at = random.bounded(int(text.size()));
            switch (random.bounded(3)) {
                case 0:
                    text[at] = char(random.bounded(256));
                    break;
                case 1:
                    text.remove(at, 1 + random.bounded(8));
                    break;
                default:
                    text.truncate(at);
            }
            // An empty text has no position left to pick for the next edit. The break leaves only
            // the edit loop, so the empty text is still parsed.
            if (text.isEmpty()) {
                break;
            }
        }
        try {
            const Object tree = forms::parse(text, "damaged.form");
            // Whatever parse accepts, write must accept too: its std::invalid_argument is not
            // caught here and would fail the test.
            EXPECT_EQ(forms::parse(forms::write(tree), "w"), tree);
        } catch (const FormError& e) {
            EXPECT_GE(e.line(), 1);
        }
    }
}

}  // namespace
