#include "ui/suppliers/purchaseactions.h"

#include "base/texts/s.h"
#include "ui/purchases/returns/purchasereturnentry.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/dialogs.h"

namespace purchaseactions {
namespace {

void notYet(QWidget* context)
{
    dialogs::showMessage(context, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace

void view(QWidget* context, qint64 invoiceId)
{
    Q_UNUSED(invoiceId);
    notYet(context);
}

void returnInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done)
{
    newbuyscrre::retutnfactbi3(returnlook::windowOf(context), context, boxSwitch, invoiceId, nullptr, std::move(done));
}

void cancelInvoice(QWidget* context, qint64 invoiceId, bool boxSwitch, std::function<void()> done)
{
    newbuyscrre::cancelfactbey(returnlook::windowOf(context), invoiceId, context, nullptr, boxSwitch, std::move(done));
}

} // namespace purchaseactions
