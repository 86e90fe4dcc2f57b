#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QDateTime>
#include <QString>

class SqlDb;

// The deleted-products basket (`deletedprod`): finding its rows, bringing
// products back into the catalogue and removing them for good.
namespace stock {

// What a text typed into the basket's search looks for: a signed whole
// number is a product number or a barcode; any other text, "1.5" and "0"
// included, a piece of a name; the empty text every row.
struct BasketQuery {
    qint64 number = 0; // 0: no number search
    QString text;
    bool operator==(const BasketQuery&) const = default;
};
BasketQuery basketQuery(const QString& typed);

// The most rows one read of the basket gives; the list reads on as it is
// scrolled.
inline constexpr int basketPageSize = 100;

// The basket rows a query finds, in table order, after the row `afterRowid`
// (keyset paging on the basket's row number, given in each row as
// `basket_rowid`). A number finds the rows of that product number, or else
// the rows of the product whose barcode it is (the first `Barcode` row that
// carries it); a name text the rows whose name holds it, the case of Latin
// letters ignored.
Result<Rows> findBasketRows(SqlDb& db, const BasketQuery& query, qint64 afterRowid = 0,
                            int limit = basketPageSize);

// Brings the product of basket number `productId` back, in one unit of
// work: a new product with a new number, active, not a favourite and
// shown, its prices, stock and unit as the basket holds them (a missing
// number takes the add form's default: 1 for the units count, 0 otherwise;
// a missing unit is no unit; a missing expiry is none). It keeps its
// barcode unless another product holds it, in which case it takes the code
// of `now` ("yyMMddHHmmss"), moved on by one until no product and no
// barcode row holds it. Its own barcode rows come with it, except those of
// codes another product holds meanwhile. Gives the new product id; a
// basket row that is no longer there is a failure.
Result<qint64> restoreFromBasket(SqlDb& db, qint64 productId, const QDateTime& now);

// Brings every basket row back in table order, in one unit of work, each
// as above, so a row sees the products brought back before it. Gives the
// number of products brought back.
Result<int> restoreAllFromBasket(SqlDb& db, const QDateTime& now);

// Removes the product of basket number `productId` for good, with its
// barcode rows, in one unit of work; a row that is no longer there is a
// failure.
Status deleteForGood(SqlDb& db, qint64 productId);

// Removes every basket row and their barcode rows for good, in one unit of
// work. Gives the number of basket rows removed.
Result<int> deleteAllForGood(SqlDb& db);

} // namespace stock
