#pragma once

#include "data/sqldb.h"
#include "domain/clients/clienthub.h"
#include "ui/clients/clientdocuments.h"
#include "ui/parties/partyhub.h"

#include <optional>

// The clients hub: six tiles that add a client, open the opening balances,
// the client debts list, the client debts document, the document of the
// clients who hold a positive balance, and the client list, each behind its
// permission test. When it opens it keeps the shop's logo, the clients with
// a positive balance and the date and time for its documents; the debts
// rows are read again at each tap of their tile.
class Cleint : public PartyHub {
    Q_OBJECT
public:
    explicit Cleint(QWidget* parent = nullptr);

    const clientdocuments::Stamp& stamp() const { return m_stamp; }
    const clients::PositiveBalances& positiveBalances() const { return m_positive; }

private:
    void getstore();
    void getna();
    void openBalancesDocument();
    void openDebtsDocument();

    SqlDb m_db;
    clientdocuments::Stamp m_stamp;
    clients::PositiveBalances m_positive;
    std::optional<Failure> m_positiveFailure;
};
