#pragma once

#include "base/result.h"

#include <QDateTime>
#include <QString>

#include <optional>

class SqlDb;

// Taking a damaged or spoiled quantity of one product out of stock.
namespace stock {

struct WriteOff {
    qint64 productId = 0;
    double quantity = 0;
    QString reason; // as typed, may be empty
    QDateTime at;   // the moment written on the rows
};

// Writes the write-off in one unit of work: the `expproducts` row (date,
// time, reason), the product's stock lowered by the quantity as it stands
// in the file now, cut to 3 decimals, and the journal row of state -1.
// Refuses a quantity that is not above 0 or cannot be kept at 3 decimals,
// and a product that no longer exists. Gives the stock left.
Result<double> writeOffDamaged(SqlDb& db, const WriteOff& writeOff);

// What the quantity field of the write-off screen holds.
struct QuantityInput {
    enum class Kind {
        Empty,    // nothing to read: the press does nothing
        Zero,     // 0: nothing is written, the form is emptied
        Quantity, // a quantity above 0
    };
    Kind kind = Kind::Empty;
    double quantity = 0;
};
QuantityInput readQuantity(const QString& text);

// The alert shown after a write-off: "تم إتلاف 3.0 وحدة من المنتج " and
// the product as its field showed it.
QString writeOffDoneText(double quantity, const QString& productText);

} // namespace stock
