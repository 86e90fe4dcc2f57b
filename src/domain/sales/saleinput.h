#pragma once

#include "domain/sales/cartline.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace sales {

// Payment type of a sale (`fact_type`). A quote is kept in `bonc`, never in
// `fact`.
enum class PayType : int {
    Quote = 1,
    Cheque = 2,
    Card = 3,
    Credit = 4,
    Cash = 5,
};

// What the counter and the Pay dialog hold when the cashier saves: plain
// values, read from the screen once. The posting works out the total, the
// tax and the remainder from them with the counter's own rules.
struct SaleInput {
    QList<CartLine> lines;          // the cart, in cart order
    QMap<qint64, double> taxRates;  // `tax_id` -> `taxval` (percent), as the counter read `taxes`
    int places = 2;                 // decimal places of money (`numpart`)

    PayType payType = PayType::Cash;
    double paid = 0;            // amount paid, a number (never the field's raw text)
    double headerDiscount = 0;  // discount typed for the whole invoice
    QString note;               // `byn`

    qint64 pickedClientId = 0;  // client picked from the suggestions (`idamil`), 0 = none
    QString clientName;         // the client field as typed
    bool surplusToBalance = false; // the surplus box is ticked
    bool mayAddClient = false;  // the user passes the permission to add clients
    int priceMode = 0;          // the client's price mode at the counter (`priceMode`)
    int priceLevel = 0;         // the counter's price level (`priceLevel`)

    bool cashBoxOn = false;     // the switch `isOn`: sales money goes into the cash box
    QString date;               // sale date "yyyy-MM-dd" (`Shop.dateStr`)
    QString time;               // the posting's time "HH:mm:ss", taken once when it starts
    qint64 userId = 0;          // the seller (`pos::iduser`), written on a new invoice only

    // The saved invoice posted again under its own number; 0 for a new sale.
    qint64 editedFactId = 0;
};

// What the success dialog and its printing need of a posted sale.
struct SalePosted {
    qint64 factId = 0;          // the invoice number, from the insert (or the edited one)
    qint64 clientId = 0;        // the client the invoice carries, 0 = none
    bool clientCreated = false; // made by this posting: its details are to be completed
    // A client would have been made for the typed name, but the user may not
    // add clients: the sale was posted without one.
    bool clientRefused = false;

    double total = 0;           // the cart total
    double tax = 0;             // the tax charged, as stored in `fact.tax`
    double paid = 0;
    double rest = 0;            // as stored: below 0 when overpaid
    double headerDiscount = 0;
    double change = 0;          // handed back (`returner`)
    double balanceBefore = 0;   // "rasidkabla"
    double balanceAfter = 0;    // "rasidbaada"

    // The amounts map of the success dialog: "total", "rest", "tax" (0.0),
    // "madfoa", "rimis" (the header discount), "rasidkabla", "rasidbaada".
    QVariantMap saleValues() const;
};

} // namespace sales
