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
    // Windows has Tahoma, and an outline twin of the raster "MS Sans Serif", which the form
    // files were laid out with. Where they are missing (elsewhere, or a Windows platform that
    // lists no system font, as the offscreen one does) the carried DejaVu faces stand in for
    // them: the sidebar's captions fit the condensed face's widths as they fit Tahoma's. The
    // carried cut of DejaVu Sans is named as DejaVu names its own: DejaVu LGC Sans.
#ifdef Q_OS_WIN
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu LGC Sans")});
#else
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu LGC Sans")});
#endif
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu LGC Sans Condensed")});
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
