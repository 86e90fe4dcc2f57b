#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/returns/basketreturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnrecords.h"

#include <QDateTime>
#include <QString>

#include <optional>

class SqlDb;

namespace counter {
struct ShopState;
}

// What the return dialogs hold while they are open, and their rules apart
// from their widgets: the defaults at opening, which switch may change, the
// client search of the basket dialog, and how a press of save becomes the
// input of a posting. Each opening starts afresh.
namespace returns {

// The dialog of a whole-invoice return.
struct InvoiceReturnForm {
    InvoiceSummary summary;
    bool deduct = true;   // give the money back out of the cash box
    QString date;         // the return date, today at opening
    QString note;
    bool saving = false;  // a press of save is posting
};

// The form for invoice `factId`; none when it is not a live invoice.
Result<std::optional<InvoiceReturnForm>> openInvoiceReturn(SqlDb& db, qint64 factId, bool cashBoxOn,
                                                           const QDateTime& now);
// The Deduct switch changes only for an invoice with a client.
void flipDeduct(InvoiceReturnForm& form);
// `places`: the shop's decimals.
InvoiceReturnInput inputOf(const InvoiceReturnForm& form, bool cashBoxOn, int places);

// The return payment dialog of the basket.
struct BasketReturnForm {
    qint64 returnClientId = 0; // picked from the suggestions, 0 = none
    double clientBalance = 0;  // the picked client's balance (below 0: the client owes)
    QString date;              // the return date, today at opening
    bool cashRefund = false;   // give the money back out of the cash box
    bool saving = false;
};

BasketReturnForm openBasketReturn(const QDateTime& now);

// A change of the client text: the pick and its balance go, and the clients
// whose name holds the text are read (`_ShopState.getSs9`) into the
// counter's `returnClientRows`; the list shows when one matches
// (`getSuggestionss9`). An empty text reads nothing and hides the list.
Status typeClient(SqlDb& db, counter::ShopState& state, BasketReturnForm& form, const QString& text);
// A suggestion tapped: that client and its balance; its name goes into the
// client text and the list closes.
void pickClient(SqlDb& db, counter::ShopState& state, BasketReturnForm& form, const Row& client);
// The balance row shows for a picked client who is owed nothing (0 or
// below), with the amount the client owes.
bool showsClientDebt(const BasketReturnForm& form);

// The basket posting's input from the counter's cart, client text and note.
BasketReturnInput basketInputOf(const counter::ShopState& state, const BasketReturnForm& form, bool cashBoxOn,
                                const QString& journalDate);

// The counter's switch into product-return mode (`_ShopState.updatereturn`):
// an empty cart, no client for the sale (the name shown stays), and the
// next return number as the document number.
Status updatereturn(SqlDb& db, counter::ShopState& state);

} // namespace returns
