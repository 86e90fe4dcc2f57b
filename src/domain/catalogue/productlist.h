#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SqlDb;

// The reads and writes of the product list screen: its pages, the Enter
// lookup of a barcode, the footer count, the category names, and the
// writes of its row actions.
namespace catalogue {

inline constexpr int listPageSize = 100;

// One page: products not hidden, of any state, whose name holds `text`, of
// `category` unless it is allCategories, after the product `afterId`, in
// product id order.
struct ListPage {
    QString text;
    QString category;
    qint64 afterId = 0;
};
Result<Rows> listPage(SqlDb& db, const ListPage& page);

// The Enter of the list's search field: the text read as a barcode (0 when
// it reads as nothing), looked up in `Barcode`. None when no `Barcode` row
// has it; otherwise the product alone, whatever its state, visibility and
// category (no row when it was deleted since).
Result<std::optional<Rows>> listBarcodeLookup(SqlDb& db, const QString& text);

// The products that are not frozen, hidden ones included.
Result<qint64> activeProductsCount(SqlDb& db);

// The category filter's entries: allCategories first, then every stored
// name once.
Result<QStringList> listCategories(SqlDb& db);

// The list's settings: the money places (`numpart`), whether the cost
// column shows (`ison32` is 1), and what its reports and labels print: the
// currency words (`omla`, `omlapart`), the shop name (`Storename`) and the
// logo (`store_image`, "null" for none).
struct ListSettings {
    int decimalPlaces = 2;
    bool showCost = false;
    QString currency = QStringLiteral("دينار");
    QString subunit = QStringLiteral("سنتيم");
    QString shopName;
    QString logo = QStringLiteral("null");
};
Result<ListSettings> listSettings(SqlDb& db);

// Moves the products to one category in one unit of work.
Status changeCategory(SqlDb& db, const QList<qint64>& productIds, const QString& category);

// A product's `state` (0 active, 1 frozen); a product that no longer exists
// is a failure (`productNotFound`).
Result<int> productState(SqlDb& db, qint64 productId);

// The star and the block icon: set as the row showed them reversed.
Status setFavourite(SqlDb& db, qint64 productId, bool favourite);
Status setFrozen(SqlDb& db, qint64 productId, bool frozen);

// The quick dialog's save in one unit of work: the sale price, then the
// stock plus `added`, read inside it and cut to 3 decimals, with its
// journal row (`added` cut, when not 0) on `day`. Gives the new stock.
Result<double> saveQuickChange(SqlDb& db, qint64 productId, double price, double added, const QDate& day);

// The actions of a product row and the permission each one needs: the
// login lock is not consulted, but while nobody is logged in under the lock
// nothing passes as long as the file has users.
enum class RowAction { QuickSave, Favourite, Barcodes, Freeze, Edit, Delete };
bool rowActionAllowed(RowAction action);

} // namespace catalogue
