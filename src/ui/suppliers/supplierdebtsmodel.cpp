/*
 * Sets up the shared debts model with supplier headers and three columns.
 */
#include "ui/suppliers/supplierdebtsmodel.h"

#include "base/texts/s.h"

SupplierDebtsModel::SupplierDebtsModel(QObject* parent)
    : PartyDebtsModel(&S::Supnum, &S::Supnm, ColumnCount, parent)
{
}
