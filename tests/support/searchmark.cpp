/*
 * Finds the span of columns where the ground colour shows in one picture, then compares both
 * pictures pixel by pixel outside that span.
 */
#include "support/searchmark.h"

#include <algorithm>

namespace support {

MarkBeside compareBesideMark(const QImage& marked, const QImage& plain, const QColor& ground)
{
    const QImage a = marked.convertToFormat(QImage::Format_ARGB32);
    const QImage b = plain.convertToFormat(QImage::Format_ARGB32);
    // Starts as an empty span, so if no pixel matches, first stays above last and marked is false.
    int first = a.width();
    int last = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixelColor(x, y) == ground) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    MarkBeside out;
    out.marked = first <= last;
    // Pictures of different sizes keep both counts at 0.
    if (!out.marked || a.size() != b.size())
        return out;
    // The plain picture's ground is the colour of its first pixel.
    const QRgb paper = b.pixel(0, 0);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Ground in columns 10 to 14 leaves out 9 to 15.
            if (x >= first - 1 && x <= last + 1)
                continue;
            out.ink += b.pixel(x, y) != paper;
            out.differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return out;
}

} // namespace support
