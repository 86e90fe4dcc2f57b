#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/numbertext.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"
#include "domain/purchases/purchasedocs.h"

#include <QList>
#include <QString>

#include <optional>

// The documents of a saved purchase invoice or purchase order: the A4 page
// (printed, or written for viewing) and the 80 mm ticket. The print paths
// fill a PurchaseDocument from the stored rows and the caller's values; the
// layouts only read it. Their fixed texts are Arabic, as printed.
namespace purchasedocs {

struct PurchaseLine {
    QString name;
    double cost = 0;     // of one piece
    double quantity = 0;
    // The line total as stored (`cost_total`); the printed document
    // computes it from the cost and the quantity.
    std::optional<double> storedTotal{};
};

struct PurchaseDocument {
    int paymentType = purchases::Cash;
    qint64 number = 0;   // `factb_id`, or `bon_id` of an order
    QString date;        // "yyyy-MM-dd"
    QString time;        // "HH:mm:ss"
    QString note;        // no note table when empty
    QString employee;    // the logged-in user's name, empty for none

    salesdocs::ShopBlock shop;
    qint64 supplierId = 0;
    std::optional<salesdocs::ClientBlock> supplier; // required when supplierId is not 0
    QString supplierName; // the ticket's supplier line

    // The amounts of the stored row: `total`, `paye`, `rest`, `rimis` of the
    // invoice, or the `total` of the order's `bonc2` row and zeros.
    double storedTotal = 0;
    double storedPaid = 0;
    double storedRest = 0;
    double storedDiscount = 0;
    purchases::PrintTotals totals; // the caller's print totals

    QList<PurchaseLine> lines;
    bool showBarcode = false; // preference `bool8`
    int decimals = 2;
    QString footer;
};

// The type text of a payment type: "طلب شراء " for an order, " شيك",
// " بطاقة", " اجل", " نقدا", "طلب شراء" for any other code.
QString typeText(int paymentType);

// The A4 page. `Printed` prints the stored amounts (an order its total and
// net alone) and the footer; `View` prints the amounts of the print totals
// and an empty foot line, and knows no order.
enum class A4Use { Printed, View };
doc::Document purchaseInvoiceA4(const PurchaseDocument& d, A4Use use, const arabicwords::AmountWords& words);

// The 80 mm ticket: the stored amounts, the discount and the two balances
// of the print totals (`rimis`, `rasidkabla`, `rasidbaada`).
doc::Document purchaseTicket80mm(const PurchaseDocument& d);

} // namespace purchasedocs
