#pragma once

#include "domain/returns/basketreturn.h"
#include "domain/returns/returnforms.h"
#include "ui/returns/basketreturnface.h"

class SqlDb;

namespace counter {
struct ShopState;
}

// The payment dialog of a basket of returned products at the counter (a
// BasketReturnFace of the client): the switch gives the basket back out of
// the cashier, the client comes with what it still owes. Save refuses a
// basket that reaches nobody (no client named, no cash refund). Escape
// closes it while it does not post.
class BasketReturnDialog : public BasketReturnFace {
    Q_OBJECT
public:
    // `journalDate`: the counter's sale date, the date of the cash row.
    BasketReturnDialog(QWidget* context, counter::ShopState& state, SqlDb& db, BarcodeScannerService* reader,
                       bool cashBoxOn, QString journalDate);

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const returns::BasketPosted& posted);

private:
    counter::ShopState& m_state;
    SqlDb& m_db;
    returns::BasketReturnForm m_form;
};
