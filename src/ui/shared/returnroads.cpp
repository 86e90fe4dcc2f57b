/*
 * Helpers for the steps around a return: sending notifier topics, reporting a failed read, and
 * setting up the dialogs for the return type and the invoice number. Both dialogs created here
 * delete themselves on close, but chooseReturnType() opens its own, while numberDialog() hands its
 * dialog back unopened for the caller to connect and open.
 */
#include "ui/shared/returnroads.h"

#include "base/texts/s.h"
#include "ui/returns/returndonedialog.h"
#include "ui/returns/returntypedialog.h"
#include "ui/shared/dialogs.h"

#include <QDebug>

namespace returnroads {

void notify(const QList<Notifier::Topic>& topics)
{
    for (Notifier::Topic topic : topics)
        Notifier::notify(topic);
}

void showReadFailure(QWidget* context, const char* what, const Failure& failure)
{
    // The detail goes to the log; the user is shown userText() in its place.
    qWarning().noquote() << what << failure.detail;
    dialogs::showError(context, S::alert(), failure.userText());
}

void chooseReturnType(QWidget* context, std::function<void()> products, std::function<void(QWidget*)> invoice)
{
    auto* choice = new ReturnTypeDialog(context);
    choice->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(choice, &ReturnTypeDialog::productsChosen, choice, [choice, products] {
        if (products)
            products();
        choice->accept();
    });
    QObject::connect(choice, &ReturnTypeDialog::invoiceChosen, choice, [caller, choice, invoice] {
        // The choice closes before the invoice step starts, so the two do not stack. Deletion on
        // close is deferred, so the captures are still valid after accept().
        choice->accept();
        if (caller)
            invoice(caller);
    });
    choice->open();
}

InvoiceNumberDialog* numberDialog(QWidget* context, BarcodeScannerService* reader, counter::TextField& field,
                                  const QString& title, const QString& saveText, QSizeF share)
{
    InvoiceNumberDialog::Look look;
    look.title = title;
    look.caption = S::invoicenumber();
    look.saveText = saveText;
    look.digitsOnly = true;
    look.widthShare = share.width();
    look.heightShare = share.height();
    auto* dialog = new InvoiceNumberDialog(context, reader, field, look);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void showDone(QWidget* context, const QString& text)
{
    ReturnDoneDialog::show(context, text);
}

} // namespace returnroads
