/*
 * Asks for an invoice number in a modal dialog, hands it to the caller's print function and
 * reports the outcome. The number callback only records what happened in locals of ask(); the
 * message is shown after exec() returns, over the caller's own context.
 */
#include "ui/scanning/invoicereprint.h"

#include "base/texts/s.h"
#include "ui/shell/home.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/printfailure.h"
#include "ui/widgets/snackbar.h"

#include <optional>

namespace invoicereprint {

InvoiceNumberDialog::Look look()
{
    InvoiceNumberDialog::Look look;
    look.title = S::reprintbill();
    look.caption = S::invoicenumber();
    // The button prints: it says so.
    look.saveText = S::Print();
    return look;
}

void ask(QWidget* context, const bool& right, BarcodeScannerService* reader, counter::TextField& numberField,
         const InvoiceNumberDialog::Look& look, const Print& print)
{
    if (!Home::permitted(context, right))
        return;
    InvoiceNumberDialog dialog(context, reader, numberField, look);
    bool notFound = false;
    std::optional<Failure> failed;
    dialog.actOnNumber([&](qint64 n) {
        // accept() ends the dialog's loop but not this callback, so print still runs before exec()
        // returns and before the locals are read.
        dialog.accept();
        auto printed = print(n);
        if (!printed)
            failed = printed.failure();
        else if (!printed.value())
            notFound = true;
    });
    dialog.exec();
    if (notFound)
        dialogs::showMessage(context, S::alert(), S::Returnedfact(), S::OK());
    else if (failed)
        snackbar::showError(context, printfailure::text(*failed));
}

} // namespace invoicereprint
