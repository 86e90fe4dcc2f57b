#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class SqlDb;

// Finding products by name, and the names the product forms offer beside
// the category and unit lists: name suggestions, the variants of one name,
// the tax names.
namespace catalogue {

// A search of products whose name holds a text, in product id order,
// starting after a product id (keyset paging: every page starts where the
// one before ended, however deep).
struct NameSearch {
    QString text;          // empty: every product
    QString where;         // more conditions on products2 ("" for none), with ? marks
    QVariantList whereArgs;
    qint64 afterId = 0;
    int limit = 100;
};

// Texts of three letters or more are found in the trigram index of the
// names (read in id order), shorter ones by reading the table; a file
// without the index is read the slow way. The name test is a substring
// test that ignores the case of Latin letters.
Result<Rows> productsNamed(SqlDb& db, const NameSearch& search);

// The most name suggestions one keystroke of the product forms reads: more
// than the box under the name shows at once.
inline constexpr int suggestionLimit = 20;

// Products whose name holds `text`, all columns, whatever their state; none
// for an empty text.
Result<Rows> nameSuggestions(SqlDb& db, const QString& text);

// One larger-unit choice of the product forms.
struct UnitChoice {
    qint64 id = 0;
    QString name;
    bool operator==(const UnitChoice&) const = default;
};

// The first choice of the larger-unit picker.
inline const UnitChoice noLargerUnit{0, QStringLiteral("---")};

// A choice for each product of exactly this name, in id order, named
// "name [unit]"; `exceptId` leaves one product out (the one being edited).
Result<QList<UnitChoice>> sameNameChoices(SqlDb& db, const QString& productName, qint64 exceptId = 0);

// The tax names, each once and none empty, in table order.
Result<QStringList> taxNames(SqlDb& db);
// The id of the first tax of that name, 0 when there is none.
Result<qint64> taxIdByName(SqlDb& db, const QString& name);
// The name of a tax, empty when no tax has that id.
Result<QString> taxNameById(SqlDb& db, qint64 taxId);

} // namespace catalogue
