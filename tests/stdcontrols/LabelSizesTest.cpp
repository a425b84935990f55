// A label fitted after a label of another look must not take that one's size: each look is
// what its own adjustSize gives, whatever was fitted before it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <functional>

#include "stdcontrols/LabelSizes.h"

namespace {

struct Case {
    const char* name;
    std::function<void(QLabel&)> change;  // what sets the second label apart from the first
};

TEST(LabelSizes, EachLookTakesTheSizeItsOwnMeasureGives) {
    const Case cases[] = {
        {"the same look", [](QLabel&) {}},
        {"another text", [](QLabel& l) { l.setText(QStringLiteral("Buildtime:")); }},
        {"a larger font",
         [](QLabel& l) {
             QFont font = l.font();
             font.setPointSize(font.pointSize() + 6);
             l.setFont(font);
         }},
        {"a margin", [](QLabel& l) { l.setMargin(5); }},
        {"an indent", [](QLabel& l) { l.setIndent(9); }},
        {"a frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(3, 4, 5, 6); }},
        {"word wrap", [](QLabel& l) { l.setWordWrap(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        stdcontrols::LabelSizes sizes;
        auto* first = new QLabel(QStringLiteral("Cost: a caption of some words"), &parent);
        sizes.fit(first);
        auto* second = new QLabel(first->text(), &parent);
        c.change(*second);
        auto* measured = new QLabel(second->text(), &parent);
        c.change(*measured);
        sizes.fit(second);
        measured->adjustSize();
        EXPECT_EQ(second->size(), measured->size());
    }
}

}  // namespace
