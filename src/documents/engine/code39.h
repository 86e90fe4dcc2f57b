#pragma once

#include "base/result.h"

#include <QRectF>
#include <QString>

#include <vector>

// Code 39 symbols through zint, drawn on the grid of dots of the printer
// they go to: a scanner reads a symbol whose bars and spaces are whole
// dots, each narrow element as wide as every other and each wide one too,
// where bars scaled to a box come out a dot wider or narrower at random.
namespace doc::code39 {

// The elements of the symbol of `data` (no check character), from its
// first bar to its last, bars and spaces alternating, the gaps between the
// characters included: true for a wide element. Fails for a text Code 39
// cannot encode.
Result<std::vector<bool>> elements(const QString& data);

// A symbol's widths in dots.
struct Fit {
    int narrow = 0;
    int wide = 0;
    int quiet = 0; // on each side
    int bars = 0;  // from the first bar to the end of the last
    int whole() const { return bars + 2 * quiet; }
};

// The widest symbol within `dots`: the widest narrow element first, then
// the widest wide one of two to three narrow, with quiet zones of ten
// narrow. When even one-dot elements with a wide of two do not fit, those,
// with what is left of the room as quiet zones (none when the bars alone
// are wider than the room).
Fit fit(const std::vector<bool>& elements, int dots);

// The bars of `elements` drawn with `fit` on a grid of `dpi` dots per inch,
// in points, from the start of the first bar, `height` high.
std::vector<QRectF> bars(const std::vector<bool>& elements, const Fit& fit, double dpi, double height);

// The points from the first bar to the end of the last of `data` fitted
// into `width` points at `dpi`: the width of the readable line under it.
Result<double> barsWidth(const QString& data, double width, double dpi);

} // namespace doc::code39
