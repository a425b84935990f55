// VCL font heights: a negative height is the character height in pixels, which is what Qt's
// pixel size means; a positive one is the cell height, which we take as the pixel size too.
#include <QFont>
#include <QHash>

#include <stdexcept>
#include <string>

#include "forms/Forms.h"

namespace forms {

namespace {

QHash<QString, QString>& standIns() {
    static QHash<QString, QString> faces;
    return faces;
}

}  // namespace

int pixelSizeFromFontHeight(qint64 height) {
    if (height == 0 || height < -1000 || height > 1000) {
        throw std::invalid_argument("Font height " + std::to_string(height) +
                                    " is not in -1000..-1 or 1..1000");
    }
    return int(height < 0 ? -height : height);
}

void setFontStandIn(const QString& name, const QString& face) {
    standIns().insert(name, face);
}

QString fontFace(const QString& name) {
    return standIns().value(name, name);
}

}  // namespace forms
