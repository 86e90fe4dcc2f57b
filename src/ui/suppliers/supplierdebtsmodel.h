#pragma once

#include "domain/suppliers/supplierdebts.h"
#include "ui/shared/partydebtsmodel.h"

// The rows of the supplier debts list: number, name and what is still owed
// on credit purchase invoices.
class SupplierDebtsModel : public PartyDebtsModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed, ColumnCount };

    explicit SupplierDebtsModel(QObject* parent = nullptr);

    void setRows(QList<suppliers::DebtRow> rows);
    const suppliers::DebtRow* rowAt(int row) const;

private:
    QList<suppliers::DebtRow> m_rows;
};
