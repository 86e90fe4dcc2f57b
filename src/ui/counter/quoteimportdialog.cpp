/*
 * Asks for a quote number and puts that quote's lines into the counter's cart. Save and Enter
 * share one handler, which closes the dialog and imports at once, so the result is there when
 * exec() returns. The counter is redrawn before a failure or the missing products are told.
 */
#include "ui/counter/quoteimportdialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/quoteimport.h"
#include "ui/counter/shop.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/widgets/dialogs.h"

#include <optional>

namespace quoteimportdialog {

void importQuoteDialog(Shop& shop)
{
    counter::ShopState& state = shop.state();

    InvoiceNumberDialog::Look look;
    look.title = S::importfrmdispprice();
    look.caption = S::NPricequote();
    look.saveText = S::save();
    look.barcodePicture = false;
    InvoiceNumberDialog dialog(&shop, shop.barcodeService(), state.dialogField, look);
    std::optional<Result<counter::QuoteImport>> imported;
    const auto import = [&] {
        dialog.accept();
        imported = counter::importQuote(pos::sqldb(), state, dialog.typedNumber());
    };
    QObject::connect(&dialog, &InvoiceNumberDialog::submitted, &dialog, import);
    QObject::connect(&dialog, &InvoiceNumberDialog::savePressed, &dialog, import);
    dialog.exec();
    // Empty when the dialog was left without Save or Enter: no import ran, so there is nothing to
    // redraw.
    if (!imported)
        return;
    shop.rebuild();
    if (!*imported) {
        shop.showFailure(imported->failure());
        return;
    }
    const QStringList& gone = imported->value().goneProducts;
    if (!gone.isEmpty())
        dialogs::showMessage(&shop, S::alert(), S::quoteProductsGone() + QStringLiteral("\n") + gone.join(QStringLiteral("\n")),
                             S::OK());
}

} // namespace quoteimportdialog
