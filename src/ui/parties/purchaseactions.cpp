/*
 * Hands a saved purchase invoice on to the code that writes it as a document, returns it or
 * cancels it, after finding the window or the shop settings which that code takes.
 */
#include "ui/parties/purchaseactions.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/purchases/purchaseprint.h"
#include "domain/settings/shopsettings.h"
#include "ui/returns/purchasereturnentry.h"
#include "ui/returns/returnlook.h"
#include "ui/widgets/openwritten.h"


namespace purchaseactions {
void view(QWidget* context, qint64 invoiceId)
{
    // The shop's name and logo as the settings hold them now.
    auto shop = settings::load(pos::sqldb());
    // Settings that fail to load become a failed Result of the same type, so open is reached
    // either way with one value to show or report.
    Result<QString> written = shop ? purchasedocs::fbactshow(pos::sqldb(), invoiceId, shop.value().store_image.value_or(QString()),
                                                             shop.value().Storename.value_or(QString()))
                                   : Result<QString>(shop.failure());
    openwritten::open(context, written, QStringLiteral("purchase invoice view"));
}

void returnInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done)
{
    newbuyscrre::retutnfactbi3(returnlook::windowOf(context), context, boxSwitch, invoiceId, nullptr, std::move(done));
}

void cancelInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done)
{
    // The invoice id comes second here but fourth in retutnfactbi3. An integer and a bool convert
    // silently, so swapped arguments would still compile.
    newbuyscrre::cancelfactbey(returnlook::windowOf(context), invoiceId, context, nullptr, boxSwitch, std::move(done));
}

} // namespace purchaseactions
