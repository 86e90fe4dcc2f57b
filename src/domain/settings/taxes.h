#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>
#include <QStringList>

#include <optional>

class SqlDb;

// The tax rates of the shop (table `taxes`). A product names its tax by
// `tax_id` in `products2.TAX`, 0 for none. No two rates share a name
// (compared exactly: letters, case and blanks), and no product keeps the id
// of a deleted rate.
namespace taxes {

// Every row, all columns, in the table's order.
Result<Rows> gettaxes(SqlDb& db);

// The names in use, each once, in reading order.
Result<QStringList> existtax(SqlDb& db);

// A rate as typed on the taxes screen.
struct NewTax {
    QString name;
    QString shortName;
    QString rate; // per cent, as typed: "19", "7.5"
};

// The first check a new rate fails, in the order they are made. A field
// counts as empty only when it has no character at all (a name of blanks is
// a name); a rate that does not read as a number counts as empty.
enum class Refusal { NameEmpty, NameExists, ShortNameEmpty, RateEmpty };

// The outcome of adding a rate: refused with the first failed check, or
// the id of the new row.
struct Added {
    std::optional<Refusal> refused;
    qint64 taxId = 0;
};

// Adds a rate under a name no other rate has; the name is tested again
// inside the unit of work that inserts it.
Result<Added> addTax(SqlDb& db, const NewTax& tax);

// Deletes a rate and sets `TAX` back to 0 on every product that carried it,
// in one unit of work. Saved invoices keep their tax amounts.
Status deleteTax(SqlDb& db, qint64 taxId);

// What the rate field keeps of a typed text: its longest beginning made of
// digits, at most one point, and digits ("1.2.5" keeps "1.2", "12a3" "12").
QString rateFieldText(const QString& typed);

// A stored rate as listed: its plain number text and "%" (7.5%, 19.0%).
QString listedRate(double taxval);

} // namespace taxes
