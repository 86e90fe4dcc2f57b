#pragma once

#include "base/arabicwords.h"
#include "documents/sales/saledocument.h"
#include "support/qtprinters.h"

// A sale to print: a shop with its identifiers and no images, a client,
// three lines (one with a line discount, one with tax), posted as a credit
// sale. Tests change what they look at.
namespace support {

salesdocs::SaleDocument fixtureSale();
salesdocs::TicketCaptions fixtureCaptions();

// A converter that shows the parts it was asked to say, the whole units
// and the fraction digits at the places given: "1250 دينار | 75 سنتيم".
QString fakeWords(double amount, int places, const arabicwords::Unit& unit, const arabicwords::Unit& subunit);

} // namespace support
