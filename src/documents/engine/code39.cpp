/*
 * Turns a text into Code 39 bars measured in whole printer dots. elements() has zint encode the
 * text and reduces its drawing to wide and narrow flags, fit() chooses the dots each kind takes,
 * and bars() makes rectangles in points from both. The flags alternate bar and space beginning
 * with a bar, which bars() relies on.
 */
#include "documents/engine/code39.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace doc::code39 {

Result<std::vector<bool>> elements(const QString& data)
{
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        return Failure::technical(QStringLiteral("barcode library unavailable"));
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->option_2 = 0; // no check character
    const QByteArray bytes = data.toLatin1();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    if (rc >= ZINT_ERROR)
        return Failure::technical(QStringLiteral("barcode \"%1\": %2").arg(data, QString::fromLatin1(symbol->errtxt)));
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || !symbol->vector->rectangles)
        return Failure::technical(QStringLiteral("barcode \"%1\": %2").arg(data, QString::fromLatin1(symbol->errtxt)));

    // The bars as zint lays them out, in its units; the spaces are the
    // room between them. An element is wide when it is more than one and a
    // half times the narrowest.
    std::vector<std::pair<double, double>> spans;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        spans.emplace_back(r->x, r->width);
    // The gap computed below is only right between neighbours, so the bars must run from left to
    // right.
    std::sort(spans.begin(), spans.end());
    std::vector<double> widths;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (i > 0)
            widths.push_back(spans[i].first - (spans[i - 1].first + spans[i - 1].second));
        widths.push_back(spans[i].second);
    }
    const double unit = *std::min_element(widths.begin(), widths.end());
    std::vector<bool> out;
    for (double w : widths)
        out.push_back(w > 1.5 * unit);
    return out;
}

Fit fit(const std::vector<bool>& elements, int dots)
{
    const int wides = int(std::count(elements.begin(), elements.end(), true));
    const int narrows = int(elements.size()) - wides;
    const auto barsOf = [&](int narrow, int wide) { return narrows * narrow + wides * wide; };
    // No element takes fewer than narrow dots, so this start is an upper bound. With 20 narrow and
    // 9 wide elements in 120 dots it begins at 4 and settles on narrow 2, wide 4: 76 dots of bars
    // and two quiet zones of 20 make 116.
    for (int narrow = std::max(1, dots / std::max(1, int(elements.size()))); narrow >= 1; --narrow) {
        for (int wide = 3 * narrow; wide >= 2 * narrow; --wide) {
            Fit f{narrow, wide, 10 * narrow, barsOf(narrow, wide)};
            if (f.whole() <= dots)
                return f;
        }
    }
    Fit f{1, 2, 0, barsOf(1, 2)};
    f.quiet = std::max(0, (dots - f.bars) / 2);
    return f;
}

std::vector<QRectF> bars(const std::vector<bool>& elements, const Fit& fit, double dpi, double height)
{
    const double dot = 72.0 / dpi;
    std::vector<QRectF> out;
    // Positions add up in whole dots and are scaled only when drawn, so rounding does not build up
    // along the symbol.
    int x = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const int w = elements[i] ? fit.wide : fit.narrow;
        if (i % 2 == 0)
            out.emplace_back(x * dot, 0.0, w * dot, height);
        x += w;
    }
    return out;
}

Result<double> barsWidth(const QString& data, double width, double dpi)
{
    auto e = elements(data);
    if (!e)
        return e.failure();
    // Rounds down to whole dots; the small addend keeps a product that falls just short of a whole
    // number from losing one.
    return fit(e.value(), int(std::floor(width * dpi / 72.0 + 1e-6))).bars * 72.0 / dpi;
}

} // namespace doc::code39
