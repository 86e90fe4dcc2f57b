#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>
#include <QVariant>

class SqlDb;

// The stock figures of a period that the report centre computes itself:
// the inventory by category, the products whose expiry date falls in the
// period and the damaged products written off in it.
namespace reportdata {

// One category of the inventory by category: sums over its products.
struct CategoryStock {
    QString calsse;            // the category text; "غير مصنف" for the products without one
    double quntinstore = 0;    // in stock now
    double quntbuy = 0;        // sold in the period on invoices not cancelled
    double quntreturn = 0;     // returned in the period on sales returns
    double totqunt = 0;        // counted: in stock + sold - returned
    double totalcost = 0;      // in stock x unit cost
};

struct CategoryInventory {
    QList<CategoryStock> rows; // in the order of each category's first product
    double totalCost = 0;      // over every product
};

// Every product, frozen and hidden ones too, grouped by the text of its
// category. A value that is no number counts 0.
Result<CategoryInventory> categoryInventory(SqlDb& db, const Period& period);

// One product whose expiry date lies in the period.
struct ExpiryProduct {
    QVariant product_brc;      // the main barcode as stored (a number, or a text)
    QString product_name;
    QString price_unit;
    QString Date_lim;          // as stored
    double product_quantity = 0;
};

// The products whose expiry date, its one-digit month or day padded,
// lies in the period, in product order; a product without one ("null")
// never does.
Result<QList<ExpiryProduct>> expiryProducts(SqlDb& db, const Period& period);

// One write-off of the period.
struct DamagedProduct {
    QVariant brc;          // the product's main barcode; its basket row's when it was deleted
    QString name;          // its name with the unit; "غير معروف" when neither row is left
    double costotal = 0;   // its cost price now x the quantity; 0 for a product no longer in the catalogue
    double qunt = 0;       // the quantity written off
    QString byn;           // the reason
};

struct DamagedProducts {
    QList<DamagedProduct> rows; // in write-off order
    double quantity = 0;
    double cost = 0;
};

Result<DamagedProducts> damagedProducts(SqlDb& db, const Period& period);

} // namespace reportdata
