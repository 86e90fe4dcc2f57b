#pragma once

#include "ui/parties/partydebtsscreen.h"
#include "ui/suppliers/supplierdebtsmodel.h"
#include "ui/suppliers/supplierdocuments.h"

// The supplier debts list: every supplier whose name contains the search
// text and to whom the shop still owes something on credit purchase
// invoices, with the total owed over the list. A click on a line (or Return
// on it) opens the settlement of that supplier's invoices; the list is read
// again when it shows once more. The menu writes the remaining-amounts
// document from the invoices as they stand, and reprints a receipt or a
// payment voucher by its number.
class Dimmmoard : public PartyDebtsScreen {
    Q_OBJECT
public:
    explicit Dimmmoard(QWidget* parent = nullptr);

    SupplierDebtsModel* model() const { return static_cast<SupplierDebtsModel*>(debtsModel()); }
    const supplierdocuments::Stamp& stamp() const { return m_stamp; }

    // `_DimmmoardState.getamil`: the list again, with the current search.
    void getamil() { reload(); }

protected:
    void openReport() override;

private:
    supplierdocuments::Stamp m_stamp;
};
