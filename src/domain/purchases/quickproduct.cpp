/*
 * Backs the dialog that makes a product during a purchase. openQuickProduct fills a form with
 * defaults and choice lists, and chooseTax and pickSuggestion then change that form as the user
 * works. saveQuickProduct tests the right to add and the barcode, creates the product and puts it
 * into the screen's basket. Expected refusals come back inside a successful outcome, while a
 * Failure is kept for reads and writes that went wrong.
 */
#include "domain/purchases/quickproduct.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/state.h"

namespace purchases {

namespace {

// The texts of one column, each once, after `first`.
Result<QStringList> distinctTexts(SqlDb& db, const QString& sql, const QString& column, const QString& first)
{
    auto rows = db.readData(sql);
    if (!rows)
        return rows.failure();
    // Since `first` is already in the list, a stored text equal to it is not shown twice. Rows
    // "A", "B", "A" after "---" give "---", "A", "B"; texts that differ in case count as
    // different.
    QStringList texts{first};
    for (const Row& r : rows.value()) {
        const QString t = r.text(column);
        if (!texts.contains(t))
            texts.append(t);
    }
    return texts;
}

} // namespace

Result<QuickProductForm> openQuickProduct(SqlDb& db, const QDateTime& now)
{
    QuickProductForm form;
    // Opened on 7 March 2025 at 09:05:02, the form proposes 250307090502. Two dialogs opened in
    // the same second propose the same number, so it is only a suggestion until saveQuickProduct
    // has tested it.
    form.barcode = pos::arabicToEnglishNumbers(now.toString(QStringLiteral("yyMMddHHmmss")));
    // A product made in haste has no expiry unless one is picked: dated
    // today, it would be expired from tomorrow on.
    form.expiry = catalogue::noExpiry;
    form.superUnits = {{noSuperUnitName, 0}};

    auto taxes = db.readData(QStringLiteral("SELECT tax_id, taxname FROM taxes"));
    if (!taxes)
        return taxes.failure();
    form.taxes = {{noTaxName, 0}};
    for (const Row& r : taxes.value()) {
        const QString name = r.text(QStringLiteral("taxname"));
        // Names must stay unique because chooseTax finds the id by name alone. If ids 3 and 8
        // share a name, only 3 is kept; a stored tax called like noTaxName is dropped and the
        // entry with id 0 stands.
        const bool known = std::any_of(form.taxes.cbegin(), form.taxes.cend(),
                                       [&name](const QPair<QString, qint64>& t) { return t.first == name; });
        if (!known)
            form.taxes.append({name, r.integer(QStringLiteral("tax_id"))});
    }
    auto categories = distinctTexts(db, QStringLiteral("SELECT classname FROM class"), QStringLiteral("classname"),
                                    noCategoryName);
    if (!categories)
        return categories.failure();
    form.categories = categories.value();
    auto units =
        distinctTexts(db, QStringLiteral("SELECT unitname FROM units"), QStringLiteral("unitname"), catalogue::noUnit);
    if (!units)
        return units.failure();
    form.units = units.value();
    return form;
}

void chooseTax(QuickProductForm& form, const QString& name)
{
    form.chosenTax = name;
    // Cleared before the search, so a name missing from the list leaves 0 and not the id of the
    // tax chosen before.
    form.taxId = 0;
    for (const auto& [taxName, id] : form.taxes) {
        if (taxName == name) {
            form.taxId = id;
            return;
        }
    }
}

Result<Rows> nameSuggestions(SqlDb& db, const QString& text)
{
    // An empty text is contained in every name, so without this return clearing the field would
    // list the first 50 products.
    if (text.isEmpty())
        return Rows();
    return db.readData(QStringLiteral("SELECT product_id, product_name, price_unit FROM products2 "
                                      "WHERE %1 LIMIT 50")
                           .arg(likepattern::contains(QStringLiteral("product_name"))),
                       {likepattern::anywhere(text)});
}

Status pickSuggestion(SqlDb& db, QuickProductForm& form, const Row& product)
{
    // The name is taken before anything is read, so it stays in the form even when the read of the
    // variants fails.
    form.name = product.text(QStringLiteral("product_name"));
    form.pickedSuggestion = product.integer(QStringLiteral("product_id"));
    // Without a product id there is nothing to look up; the name is kept and the larger-unit
    // choices stay as they are.
    if (form.pickedSuggestion == 0)
        return {};
    auto variants = db.readData(
        QStringLiteral("SELECT product_id, product_name, price_unit FROM products2 WHERE product_name = ?"), {form.name});
    if (!variants)
        return variants.failure();
    // The unit in brackets tells apart products that share a name: "Milk" sold by "box" shows as
    // "Milk [box]". The id beside the label is what a choice stands for. superUnitId is not
    // changed here.
    for (const Row& v : variants.value())
        form.superUnits.append({v.text(QStringLiteral("product_name")) + QStringLiteral(" [")
                                    + v.text(QStringLiteral("price_unit")) + QLatin1Char(']'),
                                v.integer(QStringLiteral("product_id"))});
    return {};
}

Result<bool> existbar(SqlDb& db, qint64 code)
{
    return catalogue::barcodeInUse(db, code);
}

Result<QuickProductOutcome> saveQuickProduct(SqlDb& db, NewBuyScreenState& state, const QuickProductForm& form,
                                             bool mayAdd)
{
    using Refusal = QuickProductOutcome::Refusal;
    // Each refusal returns before createProduct or before the state is touched, so a refused save
    // leaves the basket as it was and productId at 0.
    QuickProductOutcome outcome;
    if (!mayAdd) {
        outcome.refused = Refusal::NotPermitted;
        return outcome;
    }
    bool whole = false;
    const qint64 code = form.barcode.toLongLong(&whole);
    // toLongLong accepts a leading sign, so "+5" needs this extra test. An empty text, "12a" and a
    // number too large for 64 bits already leave `whole` false. Leading zeros pass: "007" is
    // tested and stored as 7.
    if (!whole || form.barcode.startsWith(QLatin1Char('+')) || form.barcode.startsWith(QLatin1Char('-'))) {
        outcome.refused = Refusal::BarcodeNotWhole;
        return outcome;
    }
    auto used = existbar(db, code);
    if (!used)
        return used.failure();
    if (used.value()) {
        outcome.refused = Refusal::BarcodeUsed;
        return outcome;
    }

    catalogue::NewProduct p;
    p.product_brc = code;
    p.product_name = form.name;
    p.price_unit = form.chosenUnit;
    // An emptied field reads as 0, as an empty value of the column would.
    p.price_unitval = money::safeDouble(form.unitsPerContainer, 0.0);
    p.price_superunit = form.superUnitId;
    p.classname = form.chosenCategory;
    p.TAX = form.taxId;
    p.Date_lim = form.expiry;
    auto created = catalogue::createProduct(db, p);
    // Only this one key becomes a refusal the dialog can show as a used barcode; other failures go
    // to the caller unchanged.
    if (!created) {
        // Taken by another workstation since the test above.
        if (created.failure().key == catalogue::barcodeInUseKey) {
            outcome.refused = Refusal::BarcodeUsed;
            return outcome;
        }
        return created.failure();
    }
    outcome.productId = created.value();
    state.basketProductIds.append(outcome.productId);
    if (auto added = readData(db, state, outcome.productId); !added)
        return added.failure();
    return outcome;
}

} // namespace purchases
