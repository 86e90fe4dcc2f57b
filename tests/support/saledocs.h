#pragma once

#include "documents/sales/saledocument.h"
#include "support/qtprinters.h"

// A sale to print: a shop with its identifiers and no images, a client,
// three lines (one with a line discount, one with tax), posted as a credit
// sale. Tests change what they look at.
namespace support {

salesdocs::SaleDocument fixtureSale();
salesdocs::TicketCaptions fixtureCaptions();

// A converter that shows what it was given: "1250 دينار | 75 سنتيم".
QString fakeWords(qint64 whole, const QString& unit, qint64 fraction, const QString& fractionUnit);

} // namespace support
