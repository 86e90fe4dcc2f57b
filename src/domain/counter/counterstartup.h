#pragma once

#include "base/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

class SqlDb;

// What the counter reads when it opens: the categories, the print and
// panel preferences of the workstation, the settings row (identity,
// currency words, decimal places, option switches), the taxes, the cash-box
// balance, the next invoice number and, when it opens a saved invoice, that
// invoice. A read that fails leaves its fields at their starting values.
namespace counter {

struct ShopState;

// The preferences "papercount" and "papertype" (1 when absent) and "bool6"
// (false).
void getcopy(ShopState& state);

// The floating panel's preferences: "offset_dx", "offset_dy" (100, 350),
// "container_width", "container_height" (0.62, 0.46) and
// "cross_axis_count" (8), as stored.
void loadPreferences(ShopState& state);

// "الكل" followed by the distinct categories of active products, in the
// order the file gives them.
Status classes(SqlDb& db, ShopState& state);

// The categories as classes reads them, unless they were read (or tried)
// since the counter opened: nothing shows them before a product panel
// opens, so the counter reads them once it is on the screen, or when a
// panel opens before that.
Status classesOnce(SqlDb& db, ShopState& state);

// Row 1 of `iadadat`: decimal places (`numpart`), shop name, phone,
// address and logo, the currency words, and the option switches the counter
// obeys. A switch is on when its column holds 1; `ison15` and `ison17` are
// kept as read.
Status loadShopSettings(SqlDb& db, ShopState& state);

// Every rate of `taxes` into `taxRows`, in place of those it held.
Status getTax(SqlDb& db, ShopState& state);

// The cash-box balance (`money` row 1) into `totaldrahm`.
Status sup(SqlDb& db, ShopState& state);

// One more than the largest invoice id (1 with no invoice) into
// `factNumber`; gives it.
Result<qint64> getLastFactId(SqlDb& db, ShopState& state);

// Loads live invoice `factId` into the counter for editing, in place of
// what the cart held: its number and edit mode (return mode off), its
// saved lines (`loadedLines`), one cart line per saved line at its saved
// price, tax, discount and quantity with the product's row as it is now,
// its client (for the sale and at the counter), its date (into `dateStr`),
// the values of its edit log, and its payment as stored (`loadedPayment`:
// payment type, amount paid, discount of the whole invoice, note), which
// also becomes the counter's payment type. The counter's price mode and
// level stay. Gives false, changing nothing, when no live invoice has that
// number (none, returned or cancelled); a read that fails changes nothing
// either.
Result<bool> loadSavedInvoice(SqlDb& db, ShopState& state, qint64 factId, QString& dateStr);

// Makes the next invoice number, then, for an invoice id other than 0,
// loads that invoice as loadSavedInvoice does. Otherwise, or when it is not
// live, edit mode is off.
Status toedit(SqlDb& db, ShopState& state, qint64 factId, QString& dateStr);

struct CounterStart {
    // The sale date the counter starts with, "yyyy-MM-dd".
    QString dateStr;
    // Reads that failed; the counter stays usable without them.
    QList<Failure> failures;
};

// Every read of the opening, in order, at the moment `now`.
CounterStart initState(SqlDb& db, ShopState& state, qint64 factId, const QDateTime& now);

// initState without the categories, which classesOnce reads later.
CounterStart initStateButCategories(SqlDb& db, ShopState& state, qint64 factId, const QDateTime& now);

} // namespace counter
