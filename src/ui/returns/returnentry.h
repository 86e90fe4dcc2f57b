#pragma once

#include <QSize>

#include <functional>

class BarcodeScannerService;
class QWidget;
class Shop;

// The ways into the sales returns: the return of a whole invoice, started
// from the counter's menu (with invoice 0: first the choice between an
// invoice and loose products), from the settle screen or from the invoice
// list (with the invoice's number); the payment of a basket of returned
// products (the counter's Pay in return mode); and undoing a return from
// the counter's menu. Each opens its first dialog and returns at once.
namespace returnentry {

// `Shop.returnfactshop`. Tests the return right first. `reader`: the
// barcode reader of the calling screen, none when it has none. `done` runs
// when "products" is chosen (the counter switches into return mode), and,
// for an entry with an invoice number, after the return was posted so that
// the caller reloads.
void returnfactshop(QWidget* context, const QSize& screenSize, bool cashBoxOn, qint64 factId,
                    BarcodeScannerService* reader, std::function<void()> done);

// `_ShopState.returnPaymentDialog`: the counter's Pay in return mode, once
// the counter has checked that its basket is not empty. A posted basket
// empties the counter for a new sale.
void returnPaymentDialog(Shop& shop, const QSize& screenSize, bool cashBoxOn);

// `_ShopState.cancelReturnDialog`: the number of a returned invoice, then
// the confirmation of undoing its return. The caller tests the right.
void cancelReturnDialog(Shop& shop);

} // namespace returnentry
