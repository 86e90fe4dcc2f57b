#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplierhub.h"
#include "ui/parties/partyhub.h"
#include "ui/suppliers/supplierdocuments.h"

// The supplier hub: six tiles that add a supplier, open the opening
// balances, the supplier debts list, the document of what remains owed to
// suppliers, the document of the suppliers who owe the shop, and the
// supplier list, each but the last behind its permission test. It reads
// its figures when it opens; each document tile reads its rows again when
// tapped, so a document never shows figures older than the tap.
class Delivery : public PartyHub {
    Q_OBJECT
public:
    explicit Delivery(QWidget* parent = nullptr);

    const supplierdocuments::Stamp& stamp() const { return m_stamp; }
    const suppliers::HubFigures& figures() const { return m_figures; }

private:
    Status readFigures();
    void openOwedDocument();
    void openOwingDocument();

    SqlDb m_db;
    supplierdocuments::Stamp m_stamp;
    suppliers::HubFigures m_figures;
};
