#pragma once

// ui/returns: the return and cancellation faces and roads of both sides. It
// stands on widgets, shell, products and scanning, never on an area.

#include <QSize>
#include <QString>

#include <functional>

class BarcodeScannerService;
class QWidget;

namespace counter {
struct ShopState;
}

// The ways into the sales returns: the return of a whole invoice, started
// from the counter's menu (with invoice 0: first the choice between an
// invoice and loose products), from the settle screen or from the invoice
// list (with the invoice's number); the payment of a basket of returned
// products (the counter's Pay in return mode); and undoing a return from
// the counter's menu. Each opens its first dialog and returns at once.
namespace returnentry {

// The counter as its returns see it: its screen, the sale that screen owns,
// its barcode reader, the date of its sales and how it shows its sale again.
struct Counter {
    QWidget* screen = nullptr;
    counter::ShopState* state = nullptr;
    BarcodeScannerService* reader = nullptr;
    QString date;
    std::function<void()> rebuild;
};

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
void returnPaymentDialog(const Counter& shop, const QSize& screenSize, bool cashBoxOn);

// `_ShopState.cancelReturnDialog`: the number of a returned invoice, then
// the confirmation of undoing its return. The caller tests the right.
void cancelReturnDialog(const Counter& shop);

} // namespace returnentry
