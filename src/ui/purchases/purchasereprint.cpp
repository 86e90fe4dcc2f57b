#include "ui/purchases/purchasereprint.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/purchases/purchaseprint.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/typednumber.h"
#include "domain/purchases/purchasedocs.h"
#include "ui/counter/invoicenumberdialog.h"
#include "ui/home/home.h"
#include "ui/purchases/purchaseprinter.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/printfailure.h"
#include "ui/shared/snackbar.h"

#include <optional>

namespace purchasereprint {

void reprint(QWidget* context, const ScreenValues& screen)
{
    if (!Home::permitted(context, pos::salison17))
        return;

    InvoiceNumberDialog::Look look;
    look.title = S::reprintbill();
    look.caption = S::invoicenumber();
    look.saveText = S::save();
    look.widthShare = 0.18;
    look.heightShare = 0.15;
    counter::TextField numberField;
    InvoiceNumberDialog dialog(context, screen.reader, numberField, look);
    bool notFound = false;
    std::optional<Failure> failed;
    const auto print = [&](qint64 n) {
        dialog.accept();
        auto loaded = purchases::loadPurchaseReprint(pos::sqldb(), n);
        if (!loaded) {
            failed = loaded.failure();
            return;
        }
        if (!loaded.value()) {
            notFound = true;
            return;
        }
        const purchases::PurchaseReprint& found = *loaded.value();
        if (found.record.supplier && screen.balanceAfter)
            screen.balanceAfter(found.balanceAfter);
        Status printed = purchasedocs::printReprint(pos::sqldb(), found, screen.paperType, screen.shopPicture,
                                                    screen.shopName, purchaseprinter::sender());
        if (!printed)
            failed = printed.failure();
    };
    dialog.actOnNumber(print);
    dialog.exec();
    if (notFound)
        dialogs::showMessage(context, S::alert(), S::Returnedfact(), S::OK());
    else if (failed)
        snackbar::showError(context, printfailure::text(*failed));
}

} // namespace purchasereprint
