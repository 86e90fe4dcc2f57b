/*
 * Turns the texts typed in a dialog into a stored product and a cart line. openQuickAdd prepares
 * the form with a code made from the time; saveQuickAdd then tests the right, the name, the
 * numbers and the barcode, in that order, and stops at the first refusal, before the database is
 * touched. A mistake the user can mend comes back as a refusal inside a successful Result, while a
 * failed database call comes back as a failure.
 */
#include "domain/counter/quickadd.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/shopstate.h"

namespace counter {
namespace {

// The service unit a quick add writes.
const QString serviceUnit = QStringLiteral("خدمة");
// The text under the barcode field when the code is some product's.

QuickAddOutcome refusal(QuickAddField field, const QString& key, const QString& text = {})
{
    QuickAddOutcome out;
    out.refused = QuickAddOutcome::Refusal{field, key, text};
    return out;
}

// A number field of the form: none when it reads, else why it does not.
std::optional<QuickAddOutcome> readNumber(const QString& text, QuickAddField field, double& out)
{
    if (text.isEmpty())
        return refusal(field, QStringLiteral("fillfield"));
    const std::optional<double> number = pos::typedNumber(text);
    // A lone point, or anything else that spells no number.
    if (!number)
        return refusal(field, QStringLiteral("quickAddNotNumber"));
    // Written only when the text reads as a number; on a refusal the caller's value stays as it
    // was.
    out = *number;
    return std::nullopt;
}

} // namespace

QuickAddForm openQuickAdd(const QDateTime& now)
{
    QuickAddForm form;
    form.openedAt = now;
    // Two forms opened within the same second get the same code; if both keep it, the later save
    // is refused as a barcode in use.
    form.generatedBarcode = pos::arabicToEnglishNumbers(now.toString(QStringLiteral("yyMMddHHmmss")));
    form.barcode = form.generatedBarcode;
    return form;
}

bool mayAddProduct()
{
    return account::allowed(pos::salison32);
}

std::optional<qint64> quickAddCode(const QuickAddForm& form)
{
    const QString text = form.barcode.isEmpty() ? form.generatedBarcode : form.barcode;
    for (const QChar c : text) {
        // Only the digits 0 to 9 pass. toLongLong alone would also accept a sign or blanks around
        // the number.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // Fails on an empty text and on anything above 9223372036854775807. Leading zeros are lost:
    // "007" gives 7.
    const qint64 code = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

Result<QuickAddOutcome> saveQuickAdd(SqlDb& db, ShopState& state, const QuickAddForm& form, bool mayAdd)
{
    if (!mayAdd) {
        QuickAddOutcome out;
        out.notPermitted = true;
        return out;
    }
    const int places = state.decimalplaces;
    if (form.name.isEmpty())
        return refusal(QuickAddField::Name, QStringLiteral("fillfield"));
    double price = 0;
    double cost = 0;
    double quantity = 0;
    if (auto bad = readNumber(form.price, QuickAddField::Price, price))
        return *bad;
    if (auto bad = readNumber(form.cost, QuickAddField::Cost, cost))
        return *bad;
    if (auto bad = readNumber(form.quantity, QuickAddField::Quantity, quantity))
        return *bad;
    // Price is tested before cost, so when both are too large the message lands under the price.
    for (const auto& [value, field] : {std::pair{price, QuickAddField::Price}, std::pair{cost, QuickAddField::Cost}}) {
        if (!money::storableAmount(places, value))
            return refusal(field, QStringLiteral("numberTooLarge"));
        if (value < 0)
            return refusal(field, QStringLiteral("priceNotValid"));
    }
    // An equal cost passes: 10 at a price of 10 is accepted, 10.5 is not.
    if (cost > price)
        return refusal(QuickAddField::Cost, QStringLiteral("costAbovePrice"));
    if (!money::storableQuantity(quantity))
        return refusal(QuickAddField::Quantity, QStringLiteral("numberTooLarge"));
    // What a sale keeps of the quantity must be above 0.
    if (!(money::cutTowardZero(money::quantityPlaces, quantity) > 0))
        return refusal(QuickAddField::Quantity, QStringLiteral("quantityNotValid"));
    const std::optional<qint64> code = quickAddCode(form);
    if (!code)
        return refusal(QuickAddField::Barcode, QStringLiteral("barcodeNotValid"));

    catalogue::NewProduct product;
    product.product_brc = *code;
    product.product_name = form.name;
    product.product_price = price;
    product.price_cost = cost;
    product.product_quantity = quantity;
    product.product_price2 = 0.0;
    product.product_price3 = 0.0;
    product.price_unit = form.isService ? serviceUnit : catalogue::noUnit;
    product.price_unitval = 0;
    product.price_superunit = 0;
    product.classname = QStringLiteral("");
    product.product_qnlim = 0;
    product.TAX = 0;
    product.Date_lim = catalogue::noExpiry;
    product.visibl = form.hideProduct;
    auto created = catalogue::createProduct(db, product);
    if (!created) {
        // The code is not looked up earlier in this function, so a taken one first shows here. It
        // becomes a refusal under the barcode field; other failures go up unchanged.
        if (created.failure().key == catalogue::barcodeInUseKey)
            return refusal(QuickAddField::Barcode, QString(), S::counterBarcodeTaken());
        return created.failure();
    }

    QuickAddOutcome out;
    out.productId = created.value();
    // The product is already stored at this point: a failure from here on concerns the cart and
    // does not take the product back.
    auto added = readDataaa(db, state, out.productId);
    if (!added)
        return added.failure();
    if (added.value() && !state.cartLines.isEmpty()) {
        // The new line is the first one under duplicateLines and the last one otherwise; a product
        // made just now has no older line to merge with. Its quantity is then replaced by the
        // typed one.
        CartLine& line = state.duplicateLines ? state.cartLines.first() : state.cartLines.last();
        line.quantity = quantity;
        state.cartProductIds.append(out.productId);
    }
    return out;
}

} // namespace counter
