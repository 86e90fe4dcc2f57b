#include "ui/suppliers/purchaseactions.h"

#include "base/texts/s.h"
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
