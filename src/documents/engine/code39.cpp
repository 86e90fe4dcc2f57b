#include "documents/engine/code39.h"

#include <zint.h>

#include <memory>

namespace doc::code39 {

Result<std::vector<QRectF>> bars(const QString& data, double width, double height)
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
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0)
        return Failure::technical(QStringLiteral("barcode \"%1\": %2").arg(data, QString::fromLatin1(symbol->errtxt)));

    const double sx = width / symbol->vector->width;
    std::vector<QRectF> out;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        out.emplace_back(r->x * sx, 0.0, r->width * sx, height);
    return out;
}

} // namespace doc::code39
