/*
 * Asks for an invoice number and prints that saved invoice again. The shared number dialog calls
 * the function given here, which loads the invoice, prints it and answers true, false for no such
 * invoice, or a failure.
 */
#include "ui/counter/reprintdialog.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "documents/sales/counterprint.h"
#include "domain/sales/reprint.h"
#include "ui/counter/pay/checkout.h"
#include "ui/counter/shop.h"
#include "ui/scanning/invoicereprint.h"

namespace reprintdialog {

void reprintfact(Shop& shop)
{
    counter::ShopState& state = shop.state();
    InvoiceNumberDialog::Look look = invoicereprint::look();
    look.closesOnOutsideTap = false;
    invoicereprint::ask(&shop, pos::salison7, shop.barcodeService(), state.dialogField, look,
                        [&](qint64 n) -> Result<bool> {
                            auto loaded = sales::loadReprint(pos::sqldb(), n);
                            if (!loaded)
                                return loaded.failure();
                            if (!loaded.value())
                                return false;
                            const sales::Reprint& reprint = *loaded.value();
                            // For an invoice with a client, the counter's state takes over the
                            // balance and, if there is one, the credit limit before printing.
                            if (reprint.record.header.integer(QStringLiteral("amil_id")) != 0) {
                                state.rasbada = reprint.balanceAfter;
                                if (reprint.creditLimit)
                                    state.creditLimit = *reprint.creditLimit;
                            }
                            const counterprint::PrintOutcome printed =
                                counterprint::printReprint(reprint, state.shopName, checkout::output());
                            // A failure counts only when nothing was sent; if something went out,
                            // the reprint is taken as done.
                            if (printed.sent == 0 && printed.failure)
                                return *printed.failure;
                            return true;
                        });
}

} // namespace reprintdialog
