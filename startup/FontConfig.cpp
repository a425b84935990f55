#include "FontConfig.h"

#include <QChar>
#include <QList>

#include <fontconfig/fontconfig.h>

namespace startup::fontconfig {

namespace {

// What the common desktop configurations set for every font (grey anti-aliasing, slight
// hinting, the default LCD filter) and DejaVu's own rule: no hinting below 7.5 pixels, where
// its instructions deform the glyphs. The generic names lead to the carried text face.
constexpr char kCarriedOnly[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu LGC Sans</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <alias><family>Sans Serif</family><prefer><family>DejaVu LGC Sans</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>DejaVu LGC Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu LGC Sans</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu LGC Sans</family></prefer></alias>
</fontconfig>
)";

// The carried-only configuration while it is current, with a reference of its own.
FcConfig* carried = nullptr;

bool carriedIsCurrent() {
    return carried && FcConfigGetCurrent() == carried;
}

}  // namespace

void useCarriedFacesOnly() {
    static const bool once = [] {
        FcConfig* config = FcConfigCreate();
        if (!config) {
            return false;
        }
        const bool made = FcConfigParseAndLoadFromMemory(
                              config, reinterpret_cast<const FcChar8*>(kCarriedOnly), FcTrue) &&
                          FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
        if (made) {
            carried = config;
        } else {
            FcConfigDestroy(config);
        }
        return made;
    }();
    (void)once;
}

bool useSystemConfiguration() {
    if (!carriedIsCurrent()) {
        return false;
    }
    FcConfig* system = FcInitLoadConfigAndFonts();
    if (!system) {
        return false;
    }
    const bool made = FcConfigSetCurrent(system);
    FcConfigDestroy(system);
    if (made) {
        FcConfigDestroy(carried);
        carried = nullptr;
    }
    return made;
}

bool carriedFacesLack(const QString& text) {
    if (!carriedIsCurrent()) {
        return false;
    }
    FcFontSet* faces = FcConfigGetFonts(carried, FcSetApplication);
    const auto inAFace = [faces](char32_t c) {
        for (int i = 0; faces && i < faces->nfont; ++i) {
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
                FcCharSetHasChar(chars, c)) {
                return true;
            }
        }
        return false;
    };
    for (const char32_t c : text.toUcs4()) {
        // Line breaks, tabs and direction marks are laid out, not drawn.
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Other_Control && category != QChar::Other_Format && !inAFace(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace startup::fontconfig
