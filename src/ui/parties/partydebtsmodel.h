#pragma once

#include "domain/parties/partyregister.h"
#include "ui/parties/partytablemodel.h"

#include <QString>

// The rows of a party debts list (clients or suppliers): number, name and
// what is still owed on credit invoices, as money text in red; a screen may
// add cells after them (the client's message button), which show nothing.
class PartyDebtsModel : public PartyTableModel<parties::DebtRow> {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed };

    // The heading of the number and of the name column, in the current language.
    using Heading = QString (*)();

    PartyDebtsModel(Heading number, Heading name, int columns, QObject* parent = nullptr);

    const parties::DebtRow* rowAt(int row) const { return lineAt(row); }

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Heading m_number;
    Heading m_name;
};
