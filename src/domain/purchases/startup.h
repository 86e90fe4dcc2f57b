#pragma once

#include "base/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

class SqlDb;

// What the purchase screen reads when it opens: the categories, the
// settings row (currency words, decimal places, identity and option
// switches), the paper type and the floating panel's preferences of the
// workstation, the next purchase number and, when it opens on a saved
// purchase, that purchase. A read that fails leaves its fields at their
// starting values.
namespace purchases {

struct NewBuyScreenState;

// "الكل" followed by the distinct categories of active products, in the
// order the file gives them (allclasses).
Status allclasses(SqlDb& db, NewBuyScreenState& state);

// Row 1 of `iadadat` (getomla and getstore): the currency words, the
// decimal places, the shop's name, logo and currency name, and the option
// switches the screen obeys; a switch is on when its column holds 1,
// `ison15` and `ison17` are kept as read. A text the row does not hold
// keeps the starting value.
Status loadShopSettings(SqlDb& db, NewBuyScreenState& state);

// The preference "papertype", 1 when absent (getcopy).
void getcopy(NewBuyScreenState& state);

// The floating panel's preferences `bey_offset_dx`, `bey_offset_dy`
// (100, 350), `bey_container_width`, `bey_container_height` (0.62, 0.46)
// and `bey_cross_axis_count` (8), as stored (loadPreferences).
void loadPreferences(NewBuyScreenState& state);

struct PurchaseStart {
    // The purchase to edit could not be opened: not found, not live, or its
    // reading failed. The screen closes with the alert.
    bool invoiceRefused = false;
    // Reads that failed; the screen stays usable without them.
    QList<Failure> failures;
};

// Every read of the opening, in order, at the moment `now`; for an
// `invoiceToEdit` other than 0 the screen opens in edit mode on it.
PurchaseStart initState(SqlDb& db, NewBuyScreenState& state, qint64 invoiceToEdit, const QDateTime& now);

} // namespace purchases
