/*
 * Asks for an invoice number in a dialog and hands it to the caller's print function, for users
 * who hold the given right. The outcome is gathered in two locals while the dialog runs and is
 * shown only after it has closed.
 */
#include "ui/shared/invoicereprint.h"

#include "base/texts/s.h"
#include "ui/home/home.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/printfailure.h"
#include "ui/shared/snackbar.h"

#include <optional>

namespace invoicereprint {

InvoiceNumberDialog::Look look()
{
    InvoiceNumberDialog::Look look;
    look.title = S::reprintbill();
    look.caption = S::invoicenumber();
    look.saveText = S::save();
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
        dialog.accept();
        auto printed = print(n);
        // A failure, a value of false (no such invoice) and true (printed, nothing to say) are
        // three separate outcomes.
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
