/*
 * Asks for an invoice number and loads the saved invoice into the counter's state. Submitted text
 * and the save button both end in one closure, which closes the dialog, loads, and then either has
 * the counter show the invoice or sets a flag. The alert waits for that flag until `exec` has
 * returned, so it does not open on top of the number dialog.
 */
#include "ui/counter/editinvoicedialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/typednumber.h"
#include "ui/counter/shop.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/shell/home.h"
#include "ui/widgets/dialogs.h"

#include <QDebug>

namespace editinvoicedialog {

void edfact(Shop& shop)
{
    counter::ShopState& state = shop.state();
    state.clientSuggestionsOpen = false;
    if (!Home::permitted(&shop, pos::salison2))
        return;

    InvoiceNumberDialog::Look look;
    look.title = S::modslbill();
    look.caption = S::invoicenumber();
    look.saveText = S::Save();
    look.digitsOnly = true;
    look.widthShare = 0.24;
    look.heightShare = 0.20;
    InvoiceNumberDialog dialog(&shop, shop.barcodeService(), state.dialogField, look);
    bool notFound = false;
    // Capturing by reference works because `exec` blocks: the closure runs only while these locals
    // are alive.
    const auto load = [&](std::optional<qint64> n) {
        dialog.accept();
        if (!n) {
            qWarning().noquote() << QStringLiteral("خطأ في تحميل الفاتورة: ") + QStringLiteral("no invoice number");
            notFound = true;
            return;
        }
        QString date;
        auto loaded = counter::loadSavedInvoice(pos::sqldb(), state, *n, date);
        if (!loaded)
            qWarning().noquote() << QStringLiteral("خطأ في تحميل الفاتورة: ") + loaded.failure().detail;
        // Two cases meet here: the load failed, which is logged above, or it ran and reported
        // false, which gets the alert alone.
        if (!loaded || !loaded.value()) {
            notFound = true;
            return;
        }
        shop.showEditedInvoice(date);
    };
    QObject::connect(&dialog, &InvoiceNumberDialog::submitted, &dialog,
                     [&](const QString& text) { load(counter::wholeNumber(text)); });
    QObject::connect(&dialog, &InvoiceNumberDialog::savePressed, &dialog, [&] { load(dialog.typedNumber()); });
    dialog.exec();
    if (notFound)
        dialogs::showMessage(&shop, S::alert(), S::Returnedfact(), S::OK());
}

} // namespace editinvoicedialog
