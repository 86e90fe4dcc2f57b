#pragma once

#include "base/result.h"
#include "ui/scanning/invoicenumberdialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

// The ways into the returns and cancellations that both sides share: the
// failed read, the choice between an invoice and loose products, the number
// dialog, and the dialog that posts with what follows its posting.
namespace returnroads {

// A read that failed before any dialog: logged under `what` and said.
void showReadFailure(QWidget* context, const char* what, const Failure& failure);

// The choice between the return of an invoice and of loose products (the
// screen's return mode): "products" runs `products`, "invoice" runs
// `invoice` over the caller while it still stands.
void chooseReturnType(QWidget* context, std::function<void()> products, std::function<void(QWidget*)> invoice);

// The number dialog of the returns and the cancellations, deleted once
// closed: the digits of an invoice number, with `look`'s title, Save, colour
// and share (the caption is filled in here). `field` is the text behind its
// number field; none: its own, which lives as long as the dialog. The
// caller acts on what it hands on.
InvoiceNumberDialog* numberDialog(QWidget* context, BarcodeScannerService* reader, InvoiceNumberDialog::Look look,
                                  counter::TextField* field = nullptr);
// Save and Enter (as a scanner ends a code) hand the field's text to `typed`.
void onText(InvoiceNumberDialog* dialog, std::function<void(const QString&)> typed);

// The dialog that says where the money of a posted return went.
void showDone(QWidget* context, const QString& text);

// Opens `dialog` (deleted once closed) over `context`; once its return or
// cancellation was posted (`posted`): `afterPosting` runs, and, given `doneText`, the dialog that says where the money went
// shows `doneText(posted)` over the caller.
template <typename Dialog, typename Posted>
void openPosting(Dialog* dialog, void (Dialog::*posted)(const Posted&), QWidget* context, std::function<void()> afterPosting,
                 std::type_identity_t<std::function<QString(const Posted&)>> doneText = {})
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(dialog, posted, context, [caller, afterPosting, doneText](const Posted& done) {
        if (afterPosting)
            afterPosting();
        if (caller && doneText)
            showDone(caller, doneText(done));
    });
    dialog->open();
}

} // namespace returnroads
