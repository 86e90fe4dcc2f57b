#include "ui/counter/reprintdialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/sales/counterprint.h"
#include "domain/counter/typednumber.h"
#include "domain/sales/reprint.h"
#include "ui/counter/invoicenumberdialog.h"
#include "ui/counter/pay/checkout.h"
#include "ui/counter/shop.h"
#include "ui/home/home.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/printfailure.h"
#include "ui/shared/snackbar.h"

#include <optional>

namespace reprintdialog {

void reprintfact(Shop& shop)
{
    counter::ShopState& state = shop.state();
    if (!Home::permitted(&shop, pos::salison7))
        return;

    InvoiceNumberDialog::Look look;
    look.title = S::reprintbill();
    look.caption = S::invoicenumber();
    look.saveText = S::save();
    look.closesOnOutsideTap = false;
    InvoiceNumberDialog dialog(&shop, shop.barcodeService(), state.dialogField, look);
    bool notFound = false;
    std::optional<Failure> failed;
    const auto print = [&](qint64 n) {
        dialog.accept();
        auto loaded = sales::loadReprint(pos::sqldb(), n);
        if (!loaded) {
            failed = loaded.failure();
            return;
        }
        if (!loaded.value()) {
            notFound = true;
            return;
        }
        const sales::Reprint& reprint = *loaded.value();
        if (reprint.record.header.integer(QStringLiteral("amil_id")) != 0) {
            state.rasbada = reprint.balanceAfter;
            if (reprint.creditLimit)
                state.creditLimit = *reprint.creditLimit;
        }
        const counterprint::PrintOutcome printed = counterprint::printReprint(reprint, state.shopName, checkout::output());
        if (printed.sent == 0 && printed.failure)
            failed = *printed.failure;
    };
    dialog.actOnNumber(print);
    dialog.exec();
    if (notFound)
        dialogs::showMessage(&shop, S::alert(), S::Returnedfact(), S::OK());
    else if (failed)
        snackbar::showError(&shop, printfailure::text(*failed));
}

} // namespace reprintdialog
