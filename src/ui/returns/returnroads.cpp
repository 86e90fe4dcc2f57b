/*
 * Opens the dialogs that lead into a return and passes the user's answer to the caller's
 * functions. The dialogs open without blocking, so those functions run later, from signals, and
 * must hold what they need until then.
 */
#include "ui/returns/returnroads.h"

#include "base/texts/s.h"
#include "ui/returns/returndonedialog.h"
#include "ui/returns/returntypedialog.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/dialogs.h"

#include <QDebug>

#include <memory>

namespace returnroads {

void showReadFailure(QWidget* context, const char* what, const Failure& failure)
{
    qWarning().noquote() << what << failure.detail;
    dialogs::showError(context, S::alert(), failure.userText());
}

void chooseReturnType(QWidget* context, std::function<void()> products, std::function<void(QWidget*)> invoice)
{
    auto* choice = new ReturnTypeDialog(context);
    choice->setAttribute(Qt::WA_DeleteOnClose);
    // The caller may be gone by the time a choice is made; the QPointer then reads null and
    // `invoice` is not run.
    QPointer<QWidget> caller(context);
    QObject::connect(choice, &ReturnTypeDialog::productsChosen, choice, [choice, products] {
        if (products)
            products();
        choice->accept();
    });
    QObject::connect(choice, &ReturnTypeDialog::invoiceChosen, choice, [caller, choice, invoice] {
        // Closes first, so that what `invoice` opens does not stand over the choice; `products`
        // runs before its close.
        choice->accept();
        if (caller)
            invoice(caller);
    });
    choice->open();
}

InvoiceNumberDialog* numberDialog(QWidget* context, BarcodeScannerService* reader, InvoiceNumberDialog::Look look,
                                  counter::TextField* field)
{
    look.caption = S::invoicenumber();
    look.digitsOnly = true;
    const auto own = field ? nullptr : std::make_shared<counter::TextField>();
    auto* dialog = new InvoiceNumberDialog(context, reader, field ? *field : *own, look);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The connection's copy keeps the text alive until destroyed, which QObject emits after the
    // dialog's own destructor has run. A `field` passed in is not kept alive here.
    if (own)
        QObject::connect(dialog, &QObject::destroyed, [own] {});
    return dialog;
}

void onText(InvoiceNumberDialog* dialog, std::function<void(const QString&)> typed)
{
    QObject::connect(dialog, &InvoiceNumberDialog::savePressed, dialog,
                     [dialog, typed] { typed(dialog->field()->text()); });
    // Both ways can hand on an empty text, so `typed` has to deal with it.
    QObject::connect(dialog, &InvoiceNumberDialog::submitted, dialog, typed);
}

void showDone(QWidget* context, const QString& text)
{
    ReturnDoneDialog::show(context, text);
}

} // namespace returnroads
