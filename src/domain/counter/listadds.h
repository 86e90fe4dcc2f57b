#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/counter/scan.h"

class SqlDb;

// Adding a product to the cart from the counter's product lists: a card of
// the floating panel, a favourite card, a row of the all-products list. Each
// runs the stock test while the shop refuses to sell beyond stock (outside a
// return, services never), then adds one piece from the product as it
// stands now. The outcome tells the screen what to show: Short the shortage
// notice, AskPack the pack question, whose OK opens one pack in one unit of
// work (see openPacks) and adds the piece.
namespace counter {

struct ShopState;

// A card of the floating panel: the test runs on the stock the card was
// read with, so a second tap after a pack was opened asks again; the pack
// may be any product, active or not.
Result<ScanResult> addCardProduct(SqlDb& db, ShopState& state, const Row& card);

// A favourite card: the same test; a product short of stock is refused
// (Short) and no pack is offered.
Result<ScanResult> addFavourite(SqlDb& db, ShopState& state, const Row& card);

// A row of the all-products list: the test runs on the product's stock read
// again now (none read counts as 0); the pack may be any product, and can
// be opened while it has packs beyond those in the cart.
Result<ScanResult> addfromlist(SqlDb& db, ShopState& state, const Row& row);

// The OK of the list's pack question: opens one pack and adds the piece as
// openPackAndAdd does, and records the product in `priceOverrides` (once).
Status openListPack(SqlDb& db, ShopState& state, const ScanResult& asked);

} // namespace counter
