#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class SqlDb;

// The rules every writer of the product record keeps: `products2` with its
// barcodes in `Barcode`, the stock-change journal `addtomagaza` and the
// deleted-products basket `deletedprod`.
namespace catalogue {

// `price_unit` of a product without a unit: one blank.
inline const QString noUnit = QStringLiteral(" ");
// `Date_lim` of a product without expiry: the four-letter text.
inline const QString noExpiry = QStringLiteral("null");

// The message keys of the refusals the screens show, in the window's language.
inline const QString barcodeInUseKey = QStringLiteral("catalogue_barcodeInUse");
inline const QString productHasLinesKey = QStringLiteral("catalogue_productHasLines");

// A service keeps no stock: its unit is "خدمة" or "Service".
bool isService(const QString& priceUnit);

// Whether a product passes the in-stock filter of the selling screens:
// stock above 0, or a service.
bool passesStockFilter(double quantity, const QString& priceUnit);

// The name shown on screens and documents: the name, then " [unit]" unless
// the unit is the blank of no unit.
QString displayName(const QString& productName, const QString& priceUnit);

// The barcode drawn for a product created without one: the moment as
// "yyMMddHHmmss" (Western digits), as a number.
qint64 generatedBarcode(const QDateTime& at);

// Standard selections, as conditions on `products2` for a WHERE clause.
namespace where {
// Offered by the selling screens.
inline const QString sellable = QStringLiteral("state = 0 AND visibl = 0");
// The in-stock filter of the selling screens, services included.
inline const QString inStockOrService = QStringLiteral("(product_quantity > 0 OR price_unit IN ('خدمة', 'Service'))");
inline const QString favourite = QStringLiteral("state = 0 AND visibl = 0 AND isfav = 1");
// The product list shows frozen products too.
inline const QString listed = QStringLiteral("visibl = 0");
inline const QString frozen = QStringLiteral("state = 1");
inline const QString lowStock = QStringLiteral("product_qnlim >= product_quantity AND product_qnlim != 0");
inline const QString withExpiry = QStringLiteral("Date_lim != 'null'");
} // namespace where

// How typed or scanned text reads as a barcode. The selling counter and the
// product list count a code that reads as 0 as unreadable; the purchase
// screen takes 0 as a code.
enum class ZeroCode { Unreadable, Accepted };

// The barcode a text spells: a whole number (leading zeros are lost), or,
// when it does not read as one, the same text after mapping the top row of a
// French keyboard layout to its digits. None when neither reads.
std::optional<qint64> readBarcode(const QString& text, ZeroCode zero);

// Where a barcode is looked for: the selling counter and the product list
// search `Barcode` only; the purchase screen also tries `product_brc`.
enum class BarcodeSource { BarcodeRows, BarcodeRowsThenMainBarcode };

// The product id that carries `code`. The id may belong to a product in the
// basket, whose barcodes stay in `Barcode`.
Result<std::optional<qint64>> productIdByBarcode(SqlDb& db, qint64 code, BarcodeSource source);

// The `products2` row of a product, none when no product has that id.
Result<std::optional<Row>> productById(SqlDb& db, qint64 productId);

// Whether a number is in use as a barcode: some product's `product_brc` or
// some `Barcode` row (those of basket products included). The edit form
// leaves the product's own rows out with `exceptProductId`.
Result<bool> barcodeInUse(SqlDb& db, qint64 code, std::optional<qint64> exceptProductId = {});

// Whether a product with exactly this name and unit exists (the add form
// refuses a second one; the same name with another unit is allowed).
Result<bool> nameWithUnitExists(SqlDb& db, const QString& productName, const QString& priceUnit);

// Whether the opening quantity of a new product goes into the journal.
enum class OpeningJournal { Write, Skip };

// A product to create. Numbers are written as numbers of the column's type.
struct NewProduct {
    QString product_name;
    double product_price = 0;
    double product_price2 = 0;
    double product_price3 = 0;
    qint64 product_brc = 0;
    double price_cost = 0;
    double product_quantity = 0;
    QString price_unit = noUnit;
    double price_unitval = 1;
    qint64 price_superunit = 0;
    QString classname;
    qint64 TAX = 0;
    double product_qnlim = 0;
    QString Date_lim = noExpiry;
    bool visibl = false;
    std::optional<QString> wsf;
    OpeningJournal journal = OpeningJournal::Skip;
    // Day of the opening-quantity journal row; today when not given.
    QDate day;
};

// Creates a product in one unit of work: refuses a barcode in use
// (`barcodeInUseKey`), inserts the `products2` row (a service with stock
// 0), its main `Barcode` row and, when asked and the stock is not 0, the
// opening row of the journal (`state` 1). Gives the new product id.
Result<qint64> createProduct(SqlDb& db, const NewProduct& product);

// Moves a product to the deleted-products basket in one unit of work:
// refused (`productHasLinesKey`) while a sale, purchase, order, quote,
// return or stock-out line refers to it; otherwise its row is copied to
// `deletedprod` as it is and removed from `products2`. Its `Barcode` rows
// stay, so its barcodes stay in use.
Status moveToDeletedBasket(SqlDb& db, qint64 productId);

} // namespace catalogue
