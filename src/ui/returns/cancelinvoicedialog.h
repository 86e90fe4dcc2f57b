#pragma once

#include "domain/sales/cancellation.h"
#include "ui/returns/cancelconfirmface.h"

#include <QSize>
#include <QString>

#include <functional>

class BarcodeScannerService;
class SqlDb;

// The confirmation of cancelling a live sales invoice (a CancelConfirmFace),
// worded by what the cancellation takes back. Save cancels the invoice.
// Cancel or a tap outside close it and change nothing.
class CancelInvoiceDialog : public CancelConfirmFace {
    Q_OBJECT
public:
    // The journal row of the money taken out of the box carries the moment
    // Save posts the cancellation.
    CancelInvoiceDialog(QWidget* context, SqlDb& db, const sales::CancelCandidate& invoice, bool cashBoxOn);

Q_SIGNALS:
    // The invoice was cancelled; the dialog has closed.
    void cancelled(const sales::CancelPosted& posted);
    // It was no longer live when Save was pressed; the dialog has closed.
    void notLive();
};

// `Shop.defact`: the one way into the cancellation of a sales invoice. Tests
// the cancel right first. With `factId` 0 it asks for the number (typed, or
// scanned from the printed invoice), otherwise it classifies that invoice
// at once; a number with no live invoice of a cancellable kind shows the
// notice that it is wrong or already returned. `reader`: the calling
// screen's barcode reader, none when it has none. `done` runs after an
// invoice was cancelled. Opens its first dialog and returns.
namespace cancelinvoice {

void defact(QWidget* context, qint64 factId, const QSize& screenSize, BarcodeScannerService* reader, bool cashBoxOn,
            std::function<void()> done);

} // namespace cancelinvoice
