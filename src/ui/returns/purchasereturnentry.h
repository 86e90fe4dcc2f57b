#pragma once

#include <QSize>

#include <functional>

class BarcodeScannerService;
class QWidget;

// The ways into the purchase returns and the purchase cancellation: from
// the purchase screen (its menu and F3, with invoice 0: the number is asked
// for), from the supplier settlement screen and from the purchase invoice
// list (with the invoice's number). Each tests its right, opens its first
// dialog and returns at once.
namespace newbuyscrre {

// The return of a whole purchase invoice (right `salison18`). With invoice
// 0: first the choice between an invoice and loose products, whose
// "products" runs `done` (the purchase screen enters return mode), then the
// number; otherwise the invoice's return dialog, and `done` once the return
// was posted so that the caller reloads. `reader`: the calling screen's
// barcode reader, none when it has none.
void retutnfactbi3(const QSize& screenSize, QWidget* context, bool cashBoxOn, qint64 factbId,
                   BarcodeScannerService* reader, std::function<void()> done);

// The cancellation of a purchase invoice (right `salison17`): with number 0
// the number is asked for first; then the confirmation of its code, whose
// Save cancels it and runs `done`.
void cancelfactbey(const QSize& screenSize, qint64 factbId, QWidget* context, BarcodeScannerService* reader,
                   bool cashBoxOn, std::function<void()> done);

// The purchase screen's done callback of a cancellation: nothing to do.
void Functionsfunc();

} // namespace newbuyscrre
