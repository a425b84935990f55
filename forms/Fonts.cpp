// VCL font heights: a negative height is the character height in pixels, which is what Qt's
// pixel size means; a positive one is the cell height, which we take as the pixel size too.
#include <QFont>

#include <stdexcept>
#include <string>

#include "forms/Forms.h"

namespace forms {

int pixelSizeFromFontHeight(qint64 height) {
    if (height == 0 || height < -1000 || height > 1000) {
        throw std::invalid_argument("Font height " + std::to_string(height) +
                                    " is not in -1000..-1 or 1..1000");
    }
    return int(height < 0 ? -height : height);
}

int fontHeightOf(const QFont& font) {
    if (font.pixelSize() > 0) {
        return -font.pixelSize();
    }
    // Points to pixels at the 96 dpi the VCL's heights assume.
    return -qRound(font.pointSizeF() * 96.0 / 72.0);
}

}  // namespace forms
