#pragma once

#include "base/result.h"
#include "domain/returns/invoicereturn.h"
#include "domain/sales/cartline.h"

#include <QList>
#include <QMap>
#include <QString>

class SqlDb;

// The return of a basket of products brought back without their invoice:
// the counter's cart in return mode becomes one return with invoice 0, the
// goods go back into stock (services keep none), and the basket's total
// goes back to the customer, out of the cash box or onto the client's
// account, where it first pays what the client still owes on open invoices.
namespace returns {

struct BasketReturnInput {
    QList<CartLine> lines;          // the cart, in cart order
    QMap<qint64, double> taxRates;  // `tax_id` -> percent, as the counter read them
    int places = 2;                 // decimal places of money

    qint64 pickedClientId = 0;      // the client picked from the suggestions, 0 = none
    QString clientName;             // the client field as typed
    bool mayAddClient = false;      // the user passes the permission to add clients

    bool cashRefund = false;        // the dialog's switch: out of the cash box
    bool cashBoxOn = false;         // the switch `isOn` as the counter last read it
    QString date;                   // the return date; its time is the moment of posting
    QString journalDate;            // the counter's sale date, the date of the journal row
    QString note;                   // the counter's note text
};

struct BasketPosted : ReturnPosted {
    double total = 0;            // the basket's total, as the counter charges a cart
    qint64 clientId = 0;         // the client of the return, 0 = none
    bool clientCreated = false;  // made for the typed name
    // The typed name was new and the user may not add clients: a cash
    // refund went on without a client.
    bool clientRefused = false;
};

// Whether Save may post: the refund must reach someone, the client named
// or the cash refund on. A name of blanks names nobody.
bool namesRecipient(const QString& clientName, bool cashRefund);

// Posts the basket in one unit of work. Refused, writing nothing: an empty
// basket (`Emptycart`), a line of quantity 0 or below (`saleQuantityInvalid`),
// no client with the cash refund off (`returnNeedsClient`), a new client
// the user may not add without the cash refund (`Notacess`), a client that
// is gone (`clientNotFound`).
Result<BasketPosted> returnBasket(SqlDb& db, const BasketReturnInput& input);

} // namespace returns
