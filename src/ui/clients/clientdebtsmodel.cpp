#include "ui/clients/clientdebtsmodel.h"

#include "base/texts/s.h"

ClientDebtsModel::ClientDebtsModel(QObject* parent)
    : PartyDebtsModel(&S::custnum, &S::clientnm, ColumnCount, parent)
{
}

void ClientDebtsModel::setRows(QList<clients::DebtorRow> rows)
{
    m_rows = std::move(rows);
    setLines(debtLines(m_rows));
}

const clients::DebtorRow* ClientDebtsModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}
