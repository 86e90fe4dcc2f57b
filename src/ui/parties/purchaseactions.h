#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// What the supplier screens hand over to the purchase screens for one saved
// purchase invoice: view it as a document, return it, cancel it.
namespace purchaseactions {

// The stored invoice as an A4 document, opened in the viewer; a document
// that could not be written says why.
void view(QWidget* context, qint64 invoiceId);
// The return and the cancellation of the invoice, with the cash-box switch
// for supplier amounts (`isOn1`); `done` runs once one was posted.
void returnInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done);
void cancelInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done);

} // namespace purchaseactions
