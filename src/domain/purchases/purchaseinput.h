#pragma once

#include "domain/purchases/basketline.h"
#include "domain/purchases/records.h"

#include <QList>
#include <QString>

// What the purchase screen and its Pay dialog hold when the user saves:
// plain values, read from the screen once. The posting works out the total
// and what stays owed from them with the purchase's own rules.
namespace purchases {

struct PurchaseInput {
    QList<BasketLine> lines; // the basket, in display order
    int places = 2;            // decimal places of money (`numpart`)

    codes::PayType payType = codes::PayType::Cash;
    double paid = 0;      // amount paid, a number (never the field's raw text)
    double discount = 0;  // `rimis`
    QString note;         // `byn`, and the cash journal's reason

    qint64 pickedSupplierId = 0; // `idmom`, 0 = none picked
    QString supplierName;        // the supplier field as typed
    bool surplusToBalance = false; // the overpaid box is ticked
    bool mayAddSupplier = false;   // the user passes the suppliers-add permission

    bool cashBoxOn = false; // the switch `isOn1`: purchase payments leave the cash box
    QString date;           // purchase date "yyyy-MM-dd" (`purchaseDate`)
    QString time;           // the posting's time "HH:mm:ss" (`hour`)
    QString orderDate;      // today's date, the date a purchase order keeps

    // The saved invoice posted again under its own number; 0 for a new one.
    qint64 editedId = 0;
};

// What the dialog after a posting and its printing need.
struct PurchasePosted {
    qint64 savedNumber = 0; // `factb_id`, or the order's `bon_id`
    bool order = false;     // saved as a purchase order
    qint64 supplierId = 0;  // 0 = none
    bool supplierCreated = false;
    // A supplier would have been made for the typed name, but the user may
    // not add suppliers: the purchase was posted without one.
    bool supplierRefused = false;
    double total = 0;
    double paid = 0;
    double discount = 0;
    double rest = 0;          // as stored
    double balanceBefore = 0; // `raskabla`
    double balanceAfter = 0;
};

// The basket total: the sum of the lines' cost x quantity, each cut to
// `places` decimals, the sum kept at those decimals.
double basketTotal(int places, const QList<BasketLine>& lines);

} // namespace purchases
