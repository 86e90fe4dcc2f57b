#pragma once

#include "ui/parties/partydebtsmodel.h"

// The rows of the client debts list: number, name, what remains on the
// credit invoices, and the cell of the reminder's message button.
class ClientDebtsModel : public PartyDebtsModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed, Message, ColumnCount };

    explicit ClientDebtsModel(QObject* parent = nullptr);
};
