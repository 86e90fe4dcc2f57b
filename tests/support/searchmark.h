#pragma once

#include <QColor>
#include <QImage>

namespace support {

// A text painted with a search mark against the same text painted without
// it: whether the mark's ground shows, and, outside the columns it covers
// (and one pixel either side), how many pixels of the plain picture are ink
// and how many differ. A mark inside an Arabic word that leaves the word
// joined differs in no pixel there.
struct MarkBeside {
    bool marked = false;
    int ink = 0;
    int differing = 0;
};

MarkBeside compareBesideMark(const QImage& marked, const QImage& plain,
                             const QColor& ground = QColor(0xFF, 0xEB, 0x3B));

} // namespace support
