#!/usr/bin/python3
"""Cuts a DejaVu face down to the characters the editor carries, and names the cut as DejaVu
names its own cut to Latin, Greek and Cyrillic: "DejaVu LGC Sans" for "DejaVu Sans".

    cut-face.py IN OUT CHARACTERS    (CHARACTERS as pyftsubset's --unicodes takes them)

Outlines, hinting, layout tables and every name but the family's are kept as they are, so the
cut draws each character it has exactly as the whole face does. The new name keeps the whole
face, where a system has it, within reach for the characters the cut has not.
"""
import sys

from fontTools import subset

# Name records that hold the family: family, unique id, full name, PostScript name, typographic
# family.
FAMILY_RECORDS = (1, 3, 4, 6, 16)


def cut(source, target, characters):
    options = subset.Options()
    options.layout_features = ["*"]
    options.hinting = True
    options.legacy_kern = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_glyph = True
    options.notdef_outline = True
    options.recommended_glyphs = True
    options.glyph_names = True
    options.prune_unicode_ranges = False
    options.drop_tables = []
    options.passthrough_tables = True
    # As pyftsubset loads and saves: bounding boxes as the face has them, which the
    # rasteriser places the outlines by.
    face = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(characters))
    subsetter.subset(face)
    for record in face["name"].names:
        if record.nameID in FAMILY_RECORDS:
            text = record.toUnicode()
            renamed = text.replace("DejaVu Sans", "DejaVu LGC Sans").replace(
                "DejaVuSans", "DejaVuLGCSans")
            if renamed == text:
                sys.exit(f"{source}: name record {record.nameID} has no DejaVu Sans: {text}")
            record.string = renamed
    own_family(face["name"])
    subset.save_font(face, target, options)


def own_family(names):
    """Names a face that its typographic family groups with others (the condensed one, family
    "DejaVu LGC Sans Condensed" in the typographic family "DejaVu LGC Sans") by its own family
    alone. Fontconfig lists it under both, Windows' GDI under its own, but FreeType, which Qt
    draws with on Windows, under the typographic one only: "DejaVu LGC Sans Condensed" was not
    found there, and the sidebar's captions were drawn in another face."""
    families = {record.toUnicode() for record in names.names if record.nameID == 1}
    typographic = {record.toUnicode() for record in names.names if record.nameID == 16}
    if typographic and typographic != families:
        names.names = [record for record in names.names if record.nameID not in (16, 17)]


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    cut(*sys.argv[1:])
