/*
 * Asks for a purchase number and prints that stored invoice again, with the loading, the balance
 * and the printing all done in the dialog's callback.
 */
#include "ui/purchases/purchasereprint.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "documents/purchases/purchaseprint.h"
#include "domain/purchases/purchasedocs.h"
#include "ui/purchases/purchaseprinter.h"
#include "ui/scanning/invoicereprint.h"

namespace purchasereprint {

void reprint(QWidget* context, const ScreenValues& screen)
{
    InvoiceNumberDialog::Look look = invoicereprint::look();
    look.widthShare = 0.18;
    look.heightShare = 0.15;
    counter::TextField numberField;
    // The callback has three answers: a failure when the read or the print fails, false when the
    // number finds no invoice, and true once printed.
    invoicereprint::ask(context, pos::salison17, screen.reader, numberField, look, [&](qint64 n) -> Result<bool> {
        auto loaded = purchases::loadPurchaseReprint(pos::sqldb(), n);
        if (!loaded)
            return loaded.failure();
        if (!loaded.value())
            return false;
        const purchases::PurchaseReprint& found = *loaded.value();
        // Passed on before printing, so the screen has the balance even if the print then fails.
        if (found.record.supplier && screen.balanceAfter)
            screen.balanceAfter(found.balanceAfter);
        Status printed = purchasedocs::printReprint(pos::sqldb(), found, screen.paperType, screen.shopPicture,
                                                    screen.shopName, purchaseprinter::sender());
        if (!printed)
            return printed.failure();
        return true;
    });
}

} // namespace purchasereprint
