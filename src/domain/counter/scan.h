#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/counter/packopening.h"

#include <QString>

class SqlDb;

// A code from the barcode reader, turned into a cart line.
namespace counter {

struct ShopState;

enum class ScanOutcome {
    Ignored,  // no such code, or its product is frozen, hidden, out of stock under `ison13`, or has no price
    Added,    // one more piece is in the cart
    Short,    // the stock is short and no pack can be opened: the shortage notice
    AskPack,  // the stock is short and one pack can be opened: the pack question
};

struct ScanResult {
    ScanOutcome outcome = ScanOutcome::Ignored;
    // The code named a product the counter offers (Ignored may still come,
    // for a product without a price, or a pack that may not be opened).
    bool found = false;
    // The scanned product's row, for every outcome but Ignored.
    Row product{};
    // With AskPack: the pack product, its unit for the question, and how
    // many of it the cart holds.
    qint64 packId = 0;
    QString packUnit{};
    double packsInCart = 0;
};

// Handles one scanned code: reads it as a barcode (a code typed on a French
// keyboard layout is read through its digit keys; an unreadable code is 0),
// finds its product among the active, visible ones (with stock, or a
// service, under `ison13`), runs the stock test and adds the piece when it
// passes.
Result<ScanResult> handleBarcodeScan(SqlDb& db, ShopState& state, const QString& code);

// The OK of the pack question: opens one pack of the scanned product and
// adds the piece, without testing the stock again. A pack sold out since
// the question was asked refuses with `LessQunt` and adds nothing. The
// scanner opens only an active, visible pack product; the counter's product
// lists any (`rows`).
Status openPackAndAdd(SqlDb& db, ShopState& state, const ScanResult& asked, PackRows rows = PackRows::ActiveOnly);

// Adds one piece of a product row and records the product for the cart;
// Ignored, adding nothing, when the product has no price under the mode.
Result<ScanOutcome> addPiece(SqlDb& db, ShopState& state, const Row& product);

} // namespace counter
