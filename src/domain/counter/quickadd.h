#pragma once

#include "base/result.h"

#include <QDateTime>
#include <QString>

#include <optional>

class SqlDb;

// The quick add-product dialog of the counter: a product made on the spot
// from a barcode, a name, a price, a cost and a quantity, a product or a
// service, listed or hidden, which then goes straight into the cart with
// the quantity typed.
namespace counter {

struct ShopState;

// The dialog's values; its fields write their texts back here.
struct QuickAddForm {
    QDateTime openedAt;
    // The opening time as "yyMMddHHmmss" (Western digits): the barcode
    // field starts with it and it stands in for an empty field at save.
    QString generatedBarcode;
    QString barcode;
    QString name;
    QString price;
    QString cost;
    QString quantity;
    bool isService = false;
    bool hideProduct = false;
};

QuickAddForm openQuickAdd(const QDateTime& now);

// The right to add products, by the shared permission test: the dialog
// opens only for a user who passes it, and its save tests it again.
bool mayAddProduct();

enum class QuickAddField { Barcode, Name, Price, Cost, Quantity };

struct QuickAddOutcome {
    // Nothing was written: the field to mend and the text said under it
    // (a message key, or for a barcode in use the fixed text).
    struct Refusal {
        QuickAddField field = QuickAddField::Name;
        QString messageKey;
        QString text;
    };
    std::optional<Refusal> refused;
    // The user may not add products; nothing was written.
    bool notPermitted = false;
    qint64 productId = 0; // the product made, 0 when refused
};

// The barcode a quick add stores: the field's digits, or the opening code
// when the field is empty; none for a number beyond what a barcode holds.
std::optional<qint64> quickAddCode(const QuickAddForm& form);

// The save. `mayAdd`: the user passes the right to add products, tested by
// the screen when the dialog opened and again now. Every field is read
// strictly before anything is written; the product and its barcode are
// written in one unit of work that tests the barcode again, and only then
// the product goes into the cart as one new line with the quantity typed.
Result<QuickAddOutcome> saveQuickAdd(SqlDb& db, ShopState& state, const QuickAddForm& form, bool mayAdd);

} // namespace counter
