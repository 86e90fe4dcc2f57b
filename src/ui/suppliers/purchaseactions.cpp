/*
 * Carries out the actions on a purchase invoice for the widget passed as context, which also hosts
 * the messages. Viewing loads the shop settings, writes the invoice document and opens it,
 * stopping at the first failure.
 */
#include "ui/suppliers/purchaseactions.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/purchases/purchaseprint.h"
#include "domain/settings/shopsettings.h"
#include "platform/openpdf.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/snackbar.h"

#include <QDebug>

namespace purchaseactions {
namespace {

void notYet(QWidget* context)
{
    dialogs::showMessage(context, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace

void view(QWidget* context, qint64 invoiceId)
{
    // The shop's name and logo as the settings hold them now.
    auto shop = settings::load(pos::sqldb());
    // A failed settings read is turned into the same result type, so one test below handles both
    // failures. A missing logo or shop name is passed as an empty text.
    Result<QString> written = shop ? purchasedocs::fbactshow(pos::sqldb(), invoiceId, shop.value().store_image.value_or(QString()),
                                                             shop.value().Storename.value_or(QString()))
                                   : Result<QString>(shop.failure());
    if (!written) {
        qWarning().noquote() << "purchase invoice view:" << written.failure().detail;
        snackbar::showError(context, written.failure().userText());
        return;
    }
    // Reached only once the document is written; the value is what the writer returned for it.
    openpdf::openPdfFromAppDirectory(written.value());
}

void returnInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done)
{
    Q_UNUSED(invoiceId);
    Q_UNUSED(boxSwitch);
    Q_UNUSED(done);
    notYet(context);
}

void cancelInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done)
{
    Q_UNUSED(invoiceId);
    Q_UNUSED(boxSwitch);
    Q_UNUSED(done);
    notYet(context);
}

} // namespace purchaseactions
