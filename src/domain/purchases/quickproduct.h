#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class SqlDb;

// The quick creation of a product from the purchase screen (F1): a product
// made from its barcode, name, tax, category, unit, packaging and expiry,
// with prices, cost and stock 0 (the posting of the purchase fills them),
// which goes straight into the basket with one piece.
namespace purchases {

struct NewBuyScreenState;

inline const QString noTaxName = QStringLiteral("No Tax");
inline const QString noCategoryName = QStringLiteral("لا يوجد");
inline const QString noSuperUnitName = QStringLiteral("---");

// The dialog's values; its fields write their texts back here.
struct QuickProductForm {
    // The opening time as "yyMMddHHmmss" with Western digits.
    QString barcode;
    QString name;
    QString unitsPerContainer = QStringLiteral("1");
    // "No Tax" first, then each tax name once, in the order read, with
    // the id of the first rate of that name.
    QList<QPair<QString, qint64>> taxes;
    QString chosenTax = noTaxName;
    qint64 taxId = 0;
    // "لا يوجد" first, then each category once.
    QStringList categories;
    QString chosenCategory = noCategoryName;
    // One blank (no unit) first, then each unit once.
    QStringList units;
    QString chosenUnit = QStringLiteral(" ");
    // The larger-unit choices: ("---", 0) first, then the variants of each
    // name suggestion picked, appended at every pick.
    QList<QPair<QString, qint64>> superUnits;
    qint64 superUnitId = 0;
    // "yyyy-MM-dd", or "null" (no expiry) until a day is picked.
    QString expiry;
    qint64 pickedSuggestion = 0;
};

// The form as the dialog opens at `now`, its lists read from `taxes`,
// `class` and `units`.
Result<QuickProductForm> openQuickProduct(SqlDb& db, const QDateTime& now);

// A tax name chosen: its id, 0 for "No Tax".
void chooseTax(QuickProductForm& form, const QString& name);

// The products whose name contains the text typed (name suggestions);
// none for an empty text.
Result<Rows> nameSuggestions(SqlDb& db, const QString& text);

// A suggestion picked: its name into the name field, and every product of
// that name appended to the larger-unit choices as "name [unit]".
Status pickSuggestion(SqlDb& db, QuickProductForm& form, const Row& product);

// Whether a product carries the number as its main barcode or in
// `Barcode`, whatever its state (existbar).
Result<bool> existbar(SqlDb& db, qint64 code);

struct QuickProductOutcome {
    enum class Refusal { None, NotPermitted, BarcodeNotWhole, BarcodeUsed };
    Refusal refused = Refusal::None;
    qint64 productId = 0; // the product made and put into the basket
};

// The save. `mayAdd`: the user passes the right to add products. The
// barcode must be a whole number no product carries; the product and its
// barcode are written in one unit of work that tests the barcode again,
// then the product goes into the basket as one more line.
Result<QuickProductOutcome> saveQuickProduct(SqlDb& db, NewBuyScreenState& state, const QuickProductForm& form,
                                             bool mayAdd);

} // namespace purchases
