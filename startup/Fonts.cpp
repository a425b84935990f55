#include "Fonts.h"

#ifdef KRVN_FONTCONFIG
#include "FontConfig.h"
#endif

#include <QFont>
#include <QFontDatabase>
#include <QResource>

static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace startup {

namespace {

// The faces are stored uncompressed: Qt reads them where they lie in the program's image,
// and only the pages of the glyphs drawn are ever loaded.
void addFace(const QString& path) {
    const QResource face(path);
    if (face.isValid() && face.compressionAlgorithm() == QResource::NoCompression && face.data()) {
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(face.data()), qsizetype(face.size())));
    } else {
        QFontDatabase::addApplicationFont(path);
    }
}

void addCarriedFaces() {
    addFace(QStringLiteral(":/fonts/DejaVuSans.ttf"));
    addFace(QStringLiteral(":/fonts/DejaVuSansCondensed.ttf"));
}

}  // namespace

std::vector<std::pair<QString, QString>> standIns() {
    return {{QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu LGC Sans")},
            {QStringLiteral("Tahoma"), QStringLiteral("DejaVu LGC Sans Condensed")}};
}

void useCarriedFonts() {
    initFontResources();
#ifdef KRVN_FONTCONFIG
    fontconfig::useCarriedFacesOnly();
#endif
    static const bool added = [] {
        addCarriedFaces();
        return true;
    }();
    (void)added;
    // The form files were laid out with Tahoma and the raster "MS Sans Serif"; the carried
    // faces stand in for them, on Windows too, where the system has faces of those names: the
    // sidebar's captions fit the condensed face's widths as they fit Tahoma's, and the windows
    // look the same everywhere. The form layer draws the stand-ins in place of those names; the
    // substitutions serve any other font that asks for them. The carried cut of DejaVu Sans is
    // named as DejaVu names its own: DejaVu LGC Sans.
    for (const auto& [name, face] : standIns()) {
        QFont::insertSubstitution(name, face);
    }
}

void useSystemFonts() {
#ifdef KRVN_FONTCONFIG
    // Qt reads the font list once, when a font is first looked up, and again only after an
    // application font has been removed: the carried faces go and come back, and the next
    // look-up reads the system's list.
    if (fontconfig::useSystemConfiguration()) {
        QFontDatabase::removeAllApplicationFonts();
        addCarriedFaces();
    }
#endif
}

void useFontsFor(const QString& text) {
#ifdef KRVN_FONTCONFIG
    if (fontconfig::carriedFacesLack(text)) {
        useSystemFonts();
    }
#else
    (void)text;
#endif
}

}  // namespace startup
