/*
 * Each fit compares the label's look with those already recorded, one by one; a match reuses the
 * stored size, a miss measures and records a new pair.
 */
#include "LabelSizes.h"

#include <QLabel>

namespace stdcontrols {

LabelSizes::Look LabelSizes::lookOf(const QLabel& label) {
    // Values go in the order of Look's fields: two of the six neighbouring ints swapped would
    // still compile.
    return {label.text(),           label.font(),
            int(label.alignment()), int(label.textFormat()),
            label.margin(),         label.indent(),
            label.frameWidth(),     int(label.layoutDirection()),
            label.wordWrap(),       label.sizePolicy().hasHeightForWidth(),
            label.contentsMargins()};
}

void LabelSizes::fit(QLabel* label) {
    // What adjustSize reads depends on the label's polish (its font, its margins).
    label->ensurePolished();
    Look look = lookOf(*label);
    for (const auto& [known, size] : sizes_) {
        if (known == look) {
            label->resize(size);
            return;
        }
    }
    label->adjustSize();
    sizes_.append({std::move(look), label->size()});
}

}  // namespace stdcontrols
