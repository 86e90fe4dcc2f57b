#include "ui/suppliers/supplierdebtsmodel.h"

#include "base/texts/s.h"

SupplierDebtsModel::SupplierDebtsModel(QObject* parent)
    : PartyDebtsModel(&S::Supnum, &S::Supnm, ColumnCount, parent)
{
}

void SupplierDebtsModel::setRows(QList<suppliers::DebtRow> rows)
{
    m_rows = std::move(rows);
    setLines(debtLines(m_rows));
}

const suppliers::DebtRow* SupplierDebtsModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}
