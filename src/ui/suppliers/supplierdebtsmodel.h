#pragma once

#include "ui/parties/partydebtsmodel.h"

// The rows of the supplier debts list: number, name and what is still owed
// on credit purchase invoices.
class SupplierDebtsModel : public PartyDebtsModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed, ColumnCount };

    explicit SupplierDebtsModel(QObject* parent = nullptr);
};
