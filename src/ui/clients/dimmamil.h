#pragma once

#include "ui/clients/clientdebtsmodel.h"
#include "ui/clients/clientdocuments.h"
#include "ui/parties/partydebtsscreen.h"

// The client debts list: every client whose name contains the search text
// and who still owes something on live credit invoices, with what remains
// on them and the total over the list. A click on a line (or Return on it)
// opens the settlement of that client's invoices, and the list is read
// again when it shows once more; the line's message button (or Return on
// it) prepares the debt reminder. The menu writes the remaining-amounts
// document from the invoices as they stand, and reprints a receipt or a
// payment voucher by its number.
class Dimmamil : public PartyDebtsScreen {
    Q_OBJECT
public:
    explicit Dimmamil(QWidget* parent = nullptr);

    ClientDebtsModel* model() const { return static_cast<ClientDebtsModel*>(debtsModel()); }
    const clientdocuments::Stamp& stamp() const { return m_stamp; }

    // `_DimmamilState._loadClientsData`: the list again, with the search.
    void loadClientsData() { reload(); }
    void openReminder(int row);

protected:
    void openReport() override;
    void openReminder(const parties::DebtRow& row) override;

private:
    clientdocuments::Stamp m_stamp;
};
