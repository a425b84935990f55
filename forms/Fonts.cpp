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

}  // namespace forms
