#!/usr/bin/python3
"""Builds the font modules of assets/fonts from free faces.

Usage: make_font_modules.py FONTSOURCE_DIR OUT_DIR

FONTSOURCE_DIR holds the npm packages @fontsource/<name> (npm install them
into a temporary folder); font_sources.txt beside this script says which face
stands for which family. Each face is merged from its latin and latin-ext
files, cut to the character ranges every module embeds, and renamed so that
the text renderer registers it under the family exactly as themes write it.
Writes OUT_DIR/<Stem>.zfont (the module), OUT_DIR/faces/<Stem>.ttf and
OUT_DIR/licences/<package>.txt. Needs Debian's python3-fonttools and
python3-brotli.
"""
import os
import shutil
import sys
from xml.sax.saxutils import quoteattr

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

RANGES = [(0x11, 0x7E), (0x2020, 0x202F), (0xA1, 0xFF), (0x100, 0x1FF), (0x180, 0x24F),
          (0x1E00, 0x1EFF), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x2183)]
HERE = os.path.dirname(os.path.abspath(__file__))


def read_table():
    rows = []
    with open(os.path.join(HERE, "font_sources.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            family, package, weight, why = line.split("|")
            rows.append((family, package, int(weight), why))
    return rows


def load_face(src_dir, package, weight, tmp):
    files = os.path.join(src_dir, package, "files")
    parts = []
    for sub in ("latin", "latin-ext"):
        path = os.path.join(files, "%s-%s-%d-normal.woff" % (package, sub, weight))
        if os.path.exists(path):
            font = TTFont(path)
            font.flavor = None
            out = os.path.join(tmp, "%s-%s-%d.ttf" % (package, sub, weight))
            font.save(out)
            parts.append(out)
    if not parts:
        raise SystemExit("no face for %s %d" % (package, weight))
    if len(parts) > 1:
        try:
            return Merger().merge(parts)
        except Exception as e:  # subsets that do not merge: the latin one alone
            print("  latin only for %s (%s)" % (package, e))
    return TTFont(parts[0])


def cut(font):
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.hinting = False
    opts.drop_tables += ["DSIG"]
    s = subset.Subsetter(opts)
    unicodes = [c for a, b in RANGES for c in range(a, b + 1)]
    s.populate(unicodes=unicodes)
    s.subset(font)


def rename(font, family, stem, bold):
    style = "Bold" if bold else "Regular"
    name = font["name"]
    for nid in (16, 17, 21, 22):
        name.removeNames(nameID=nid)
    values = {1: family, 2: style, 3: "%s-%s;zorv" % (stem, style), 4: "%s %s" % (family, style)
              if bold else family, 6: "%s-%s" % (stem, style)}
    for nid, text in values.items():
        name.removeNames(nameID=nid)
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = 700 if bold else 400
    sel = os2.fsSelection & ~0b1100001  # clear italic, bold, regular
    os2.fsSelection = sel | (1 << 5 if bold else 1 << 6)
    font["head"].macStyle = 1 if bold else 0


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    src, out = sys.argv[1], sys.argv[2]
    tmp = os.path.join(out, ".tmp")
    os.makedirs(os.path.join(out, "faces"), exist_ok=True)
    os.makedirs(os.path.join(out, "licences"), exist_ok=True)
    os.makedirs(tmp, exist_ok=True)
    sources = []
    for family, package, weight, why in read_table():
        stem = "".join(family.split())
        bold = family == "Century Gothic Bold"
        font = load_face(src, package, weight, tmp)
        cut(font)
        rename(font, family, stem, bold)
        font.save(os.path.join(out, "faces", stem + ".ttf"))
        licence = "licences/%s.txt" % package
        shutil.copyfile(os.path.join(src, package, "LICENSE"), os.path.join(out, licence))
        with open(os.path.join(out, stem + ".zfont"), "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
            f.write('<fontModule version="1" class=%s family=%s style=%s face=%s licence=%s\n'
                    '            source=%s/>\n' % (
                        quoteattr(stem), quoteattr(family), quoteattr("bold" if bold else "regular"),
                        quoteattr("faces/%s.ttf" % stem), quoteattr(licence),
                        quoteattr("@fontsource/%s %d: %s" % (package, weight, why))))
        sources.append("| %s | %s | @fontsource/%s, weight %d | %s |" % (family, stem, package, weight, why))
        print("%-26s <- %s %d" % (family, package, weight))
    shutil.rmtree(tmp)
    with open(os.path.join(out, "SOURCES.md"), "w", encoding="utf-8") as f:
        f.write("# Faces of the font modules\n\nGenerated by tools/themes/make_font_modules.py. "
                "Every face is under the SIL Open Font License 1.1 (licences/).\n\n"
                "| Family | Module | Face | Choice |\n|---|---|---|---|\n")
        f.write("\n".join(sources) + "\n")


if __name__ == "__main__":
    main()
