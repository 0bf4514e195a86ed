#!/usr/bin/python3
"""Builds one face of a reading font from its subset files.

Usage: reading_font_face.py OUT FAMILY WEIGHT SUBSET.ttf...

The subsets of one weight (latin, latin-ext) are merged into one file, since
the font database keeps only one file per family and weight. The static
instances npm ships carry the names of the variable font they were cut from
("Bitter Thin", "Nunito ExtraLight"), so the face is renamed after its family
and given its weight class, and every weight lists under one family.
"""
import sys

from fontTools.merge import Merger
from fontTools.ttLib import TTFont

STYLE_NAMES = {100: "Thin", 200: "ExtraLight", 300: "Light", 400: "Regular", 500: "Medium",
               600: "SemiBold", 700: "Bold", 800: "ExtraBold", 900: "Black"}


def rename(font, family, weight):
    style = STYLE_NAMES[weight]
    legacy_family = family if weight in (400, 700) else f"{family} {style}"
    legacy_style = "Bold" if weight == 700 else "Regular"
    names = {1: legacy_family, 2: legacy_style, 4: f"{family} {style}",
             6: f"{family.replace(' ', '')}-{style}", 16: family, 17: style}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names or record.nameID in (3, 21, 22):
            table.removeNames(nameID=record.nameID)
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    bold, regular = 1 << 5, 1 << 6
    os2.fsSelection = (os2.fsSelection & ~(bold | regular)) | (bold if weight == 700 else regular if weight == 400 else 0)
    font["head"].macStyle = 1 if weight == 700 else 0


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    out, family, weight, subsets = argv[1], argv[2], int(argv[3]), argv[4:]
    font = Merger().merge(subsets) if len(subsets) > 1 else TTFont(subsets[0])
    rename(font, family, weight)
    font.save(out)


if __name__ == "__main__":
    main(sys.argv)
