#pragma once

#include "domain/clients/balanceoperation.h"
#include "ui/parties/balanceoperationheader.h"

// One balance operation of one client: "له" or "عليه", the statement, the
// working date, the payment method, the amount and, for cash, the cash-box
// switch. It opens on "له", cash, the switch on, the amount "0" and the
// statement left from before.
class BalanceOperationDialog : public PartyOperationDialog {
    Q_OBJECT
public:
    using PartyOperationDialog::PartyOperationDialog;

    clients::BalanceMethod method() const { return clients::BalanceMethod(PaymentDialog::method()); }
};
