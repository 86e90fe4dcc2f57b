#include "ui/clients/clientdocuments.h"

#include "base/texts/s.h"
#include "ui/shared/dialogs.h"

namespace clientdocuments {
namespace {

void notAvailableYet(QWidget* context)
{
    dialogs::showMessage(context, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace

void openDebtsDocument(QWidget* context, const QList<clients::ClientDebt>& rows, const Stamp& stamp)
{
    Q_UNUSED(rows);
    Q_UNUSED(stamp);
    notAvailableYet(context);
}

void openBalancesDocument(QWidget* context, const clients::PositiveBalances& balances, const Stamp& stamp)
{
    Q_UNUSED(balances);
    Q_UNUSED(stamp);
    notAvailableYet(context);
}

} // namespace clientdocuments
