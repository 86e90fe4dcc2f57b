#pragma once

#include "base/result.h"

class SqlDb;

// A saved purchase invoice opened on the purchase screen for posting again:
// its number, supplier, date and lines with their saved names, quantities
// and costs beside the product's current prices, unit and stock.
namespace purchases {

struct NewBuyScreenState;

// Loads live purchase invoice `factbId` into the state (loadFactData):
// `invoiceNumber`, the supplier (none when the invoice has none or its
// supplier is gone), the date into `dateStr` and `purchaseDate`, the basket
// and `basketProductIds` in the saved order (reversed with
// `newLinePerAdd`), and edit mode. Gives false, changing nothing, when no
// live invoice has that number; a read that fails changes nothing either.
Result<bool> loadFactData(SqlDb& db, NewBuyScreenState& state, qint64 factbId);

// The date of live invoice `factbId` into `dateStr` and `purchaseDate`;
// nothing for 0 or an invoice that is not live (getdate).
Status getdate(SqlDb& db, NewBuyScreenState& state, qint64 factbId);

// The next number, then, for an id other than 0, edit mode on that invoice
// (toedit). Gives whether the invoice was loaded (true for 0).
Result<bool> toedit(SqlDb& db, NewBuyScreenState& state, qint64 invoiceToEdit);

} // namespace purchases
