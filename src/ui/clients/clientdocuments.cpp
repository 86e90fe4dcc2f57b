#include "ui/clients/clientdocuments.h"

#include "base/texts/s.h"

#include <QMessageBox>
#include <QPushButton>

namespace clientdocuments {
namespace {

void notAvailableYet(QWidget* context)
{
    auto* box = new QMessageBox(QMessageBox::Information, S::alert(), S::notAvailableYet(), QMessageBox::NoButton,
                                context);
    box->setObjectName(QStringLiteral("notAvailableYet"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setEscapeButton(box->addButton(S::OK(), QMessageBox::AcceptRole));
    box->open();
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
