#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"

#include <QDate>
#include <QString>

// The product documents of the product list's report menu, each from its
// rows to the written file: the rows read under the entry's condition, the
// totals of exactly those rows, the layout, the file's path.
namespace productreports {

// What every entry prints besides its rows, as the list held it when its
// report menu opened.
struct ReportContext {
    QString date; // "yyyy-MM-dd", Western digits
    QString time; // "HH:mm:ss", Western digits
    QDate today;  // the day of the expiry test
    QString logo; // `store_image`
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    Rows loaded; // the rows the list has loaded (last purchase prices)
};

// The main menu's entries, in its order; SalePrices opens the second menu.
enum class MainEntry {
    Stocktaking,
    SalePrices,
    AtCost,
    WithExpiry,
    OutOfStock,
    OutOfStockAtCost,
    Expired,
    LastPurchases,
    Frozen,
    Available,
};

// The sale-price menu's entries, in its order.
enum class SaleEntry {
    Price1,
    Price2,
    Price3,
    Price1Only,
    Price2Only,
    Price3Only,
    ThreePrices,
    ThreePricesAndCost,
    Price1WithTax,
};

// The text of each entry as the menus show it.
QString mainText(MainEntry entry);
QString saleText(SaleEntry entry);

// Builds the entry's document and gives the path of its file. SalePrices
// builds nothing and fails. A read, a layout or a file write that fails
// gives its failure; nothing is opened.
Result<QString> build(MainEntry entry, ReportContext& context);
Result<QString> build(SaleEntry entry, ReportContext& context);

} // namespace productreports
