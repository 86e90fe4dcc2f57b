#!/usr/bin/env python3
"""Copies a font so that its lam-alef reads back from a PDF's text layer.

Some Naskh fonts (Noto Naskh Arabic among them) draw lam-alef as two
glyphs, a lam part and an alef part, put in place of the joined letters by
a contextual substitution of the required ligatures. Neither part has a
character in the font's cmap, and a PDF writer that maps glyphs back to
text through the cmap (Qt's does) writes no text for them: "الإجمالي"
reads "ا جمالي". The same fonts keep a ligature glyph for each lam-alef
presentation form (U+FEF5 .. U+FEFC) that the contextual substitution
never lets the shaper reach.

The copy joins each such pair into that ligature glyph, in a ligature
lookup run after the substitution, and redraws the ligature glyph as the
pair itself (both parts at the pen's origin, the alef part advancing
nothing), so that the text is drawn exactly as before and the glyph reads
back as its presentation form. Pairs whose ligature has no character are
left alone.

usage: lamalef_text.py SOURCE.ttf COPY.ttf
"""

import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import otTables
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent
from fontTools.ttLib.tables.ttProgram import Program

IGNORE_MARKS = 8
ROUND_XY_TO_GRID = 0x4
USE_MY_METRICS = 0x200


def single_map(lookup):
    out = {}
    for st in lookup.SubTable:
        if lookup.LookupType == 7:
            st = st.ExtSubTable
        out.update(st.mapping)
    return out


def ligature_map(lookup):
    out = {}
    for st in lookup.SubTable:
        if lookup.LookupType == 7:
            st = st.ExtSubTable
        for first, ligs in st.ligatures.items():
            for lig in ligs:
                out[(first, *lig.Component)] = lig.LigGlyph
    return out


def rlig_lookups(gsub):
    indices = []
    for fr in gsub.FeatureList.FeatureRecord:
        if fr.FeatureTag == "rlig":
            indices += fr.Feature.LookupListIndex
    return sorted(set(indices))


def parted_pairs(font):
    """(lam part, alef part) -> ligature glyph, for each pair the required
    ligatures draw in two parts where a ligature glyph with a character
    exists for the same two letters."""
    gsub = font["GSUB"].table
    lookups = gsub.LookupList.Lookup
    cmapped = set(font.getBestCmap().values())
    rlig = rlig_lookups(gsub)
    ligatures = {}
    for i in rlig:
        if lookups[i].LookupType == 4:
            ligatures.update(ligature_map(lookups[i]))
    pairs = {}
    for i in rlig:
        lk = lookups[i]
        if lk.LookupType != 6:
            continue
        for st in lk.SubTable:
            if st.Format != 3 or len(st.InputCoverage) != 2 or st.BacktrackCoverage or st.LookAheadCoverage:
                continue
            records = {r.SequenceIndex: r.LookupListIndex for r in st.SubstLookupRecord}
            if set(records) != {0, 1}:
                continue
            first, second = (single_map(lookups[records[k]]) for k in (0, 1))
            for lam in st.InputCoverage[0].glyphs:
                for alef in st.InputCoverage[1].glyphs:
                    lig = ligatures.get((lam, alef))
                    if lig in cmapped and lam in first and alef in second:
                        pairs[(first[lam], second[alef])] = lig
    # A ligature glyph redrawn as one pair only.
    ligs = list(pairs.values())
    return {parts: lig for parts, lig in pairs.items() if ligs.count(lig) == 1}


def redraw(font, lig, parts):
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    g = Glyph()
    g.numberOfContours = -1
    g.components = []
    for i, name in enumerate(parts):
        c = GlyphComponent()
        c.glyphName = name
        c.x = c.y = 0
        # The lam part's metrics are the composite's, as they were the pen's.
        c.flags = ROUND_XY_TO_GRID | (USE_MY_METRICS if i == 0 else 0)
        g.components.append(c)
    g.program = Program()
    g.program.fromBytecode(b"")
    glyf[lig] = g
    g.recalcBounds(glyf)
    advance = sum(hmtx[name][0] for name in parts)
    hmtx[lig] = (advance, g.xMin)


def add_lookup(font, pairs):
    gsub = font["GSUB"].table
    st = otTables.LigatureSubst()
    st.ligatures = {}
    for (lam, alef), lig in sorted(pairs.items()):
        entry = otTables.Ligature()
        entry.LigGlyph = lig
        entry.Component = [alef]
        entry.CompCount = 2
        st.ligatures.setdefault(lam, []).append(entry)
    lookup = otTables.Lookup()
    lookup.LookupType = 4
    lookup.LookupFlag = IGNORE_MARKS
    lookup.SubTable = [st]
    lookup.SubTableCount = 1
    gsub.LookupList.Lookup.append(lookup)
    gsub.LookupList.LookupCount = len(gsub.LookupList.Lookup)
    index = len(gsub.LookupList.Lookup) - 1
    for fr in gsub.FeatureList.FeatureRecord:
        if fr.FeatureTag == "rlig":
            fr.Feature.LookupListIndex.append(index)
            fr.Feature.LookupCount = len(fr.Feature.LookupListIndex)


def main(source, copy):
    # The same font file from the same source, whenever it is made.
    font = TTFont(source, recalcTimestamp=False)
    pairs = parted_pairs(font)
    if pairs:
        for parts, lig in pairs.items():
            redraw(font, lig, parts)
        add_lookup(font, pairs)
    font.save(copy)
    print(f"{copy}: {len(pairs)} lam-alef pairs joined")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
