/*
 * Turns the texts of the product form into a checked record and writes it, and fills the form from
 * a stored row. Numbers stay texts until check() parses them; it changes the caller's Form and
 * Marks in place. saveNew() and saveEdit() write only when check() gives a record, and turn a
 * barcode conflict found by the write into the mark check() uses. Apart from the name's "exists"
 * mark, check() sets marks without clearing old ones, so clearOnEdit() or fresh Marks must do that
 * between two saves.
 */
#include "domain/catalogue/productform.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productupdate.h"

#include <QRegularExpression>

namespace productform {
namespace {

const QString zeroPrice = QStringLiteral("0.00");

// The number fields a save reads, with whether an empty text counts as 0
// (the optional ones) or is the form's own "fill in" mark.
struct NumberField {
    Field field;
    bool optional;
};
// For the fields that are not optional, check() has already stopped on an empty text before it
// walks this table.
constexpr NumberField numberFields[] = {
    {Field::Price1, false}, {Field::Cost, false},    {Field::Price2, true},     {Field::Price3, true},
    {Field::Quantity, false}, {Field::Reorder, true}, {Field::UnitsCount, true},
};

std::optional<double> readNumber(const QString& text)
{
    return pos::typedNumber(text);
}

// An unreadable text gives 0 as well, so check() calls this only after its loop over numberFields
// has ruled such texts out.
double numberOr0(const QString& text)
{
    return text.isEmpty() ? 0.0 : readNumber(text).value_or(0.0);
}

// The twelve digits fit easily in the qint64 that check() reads. Two forms opened in the same
// second start with the same code, which is left to the in-use test at saving.
QString barcodeOf(const QDateTime& at)
{
    return pos::arabicToEnglishNumbers(at.toString(QStringLiteral("yyMMddHHmmss")));
}

QString dayOf(const QDate& day)
{
    return pos::arabicToEnglishNumbers(day.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

QString& Form::text(Field field)
{
    // The const overload holds the one switch. Casting const away is allowed because this overload
    // only runs on a Form that is not const.
    return const_cast<QString&>(std::as_const(*this).text(field));
}

const QString& Form::text(Field field) const
{
    switch (field) {
    case Field::Barcode: return barcode;
    case Field::Name: return name;
    case Field::Price1: return price1;
    case Field::Price2: return price2;
    case Field::Price3: return price3;
    case Field::Cost: return cost;
    case Field::Quantity: return quantity;
    case Field::Reorder: return reorder;
    case Field::UnitsCount: return unitsCount;
    case Field::Description: return description;
    }
    return description;
}

QString errorText(const Marks& marks, Field field)
{
    static const QString unreadableKey = QStringLiteral("notANumber");
    const bool unreadable = marks.unreadable.contains(field);
    switch (field) {
    case Field::Barcode:
        if (marks.barcodeMissing)
            return S::fillfield();
        if (marks.barcodeUsed)
            return S::catalogue_barcodeInUse();
        break;
    case Field::Name:
        if (marks.nameMissing)
            return S::fillfield();
        if (marks.nameExists)
            return S::catalogue_productExists();
        break;
    case Field::Price1:
        if (marks.priceZero)
            return S::catalogue_salePriceZero();
        if (marks.priceMissing)
            return S::fillfield();
        break;
    case Field::Cost:
        if (marks.costMissing)
            return S::fillfield();
        if (marks.costAbovePrice)
            return S::catalogue_costAbovePrice();
        break;
    default:
        break;
    }
    // The unreadable mark shows only when none of the field's own marks did. Fields without marks
    // of their own, such as Quantity, come here through the default case.
    return unreadable ? S::notANumber() : QString();
}

void clearOnEdit(Marks& marks, Field field)
{
    marks.unreadable.remove(field);
    switch (field) {
    case Field::Barcode:
        marks.barcodeMissing = marks.barcodeUsed = false;
        break;
    case Field::Name:
        marks.nameMissing = false;
        break;
    case Field::Price1:
        marks.priceZero = marks.priceMissing = false;
        break;
    case Field::Cost:
        marks.costMissing = marks.costAbovePrice = false;
        break;
    default:
        break;
    }
}

QString decimalFieldText(const QString& typed)
{
    // Both parts of the pattern may be empty, so it matches every text: "abc" and "-5" keep
    // nothing, which also means that no minus sign can be entered. "12." keeps its point, so a
    // decimal can be typed one character at a time.
    static const QRegularExpression leading(QStringLiteral("^[0-9]*(\\.[0-9]*)?"));
    return leading.match(pos::arabicToEnglishNumbers(typed)).captured(0);
}

QString barcodeFieldText(const QString& typed)
{
    QString digits;
    // Other characters are skipped and reading goes on, so "12a3" gives "123", where
    // decimalFieldText() would stop at "12".
    for (const QChar c : pos::arabicToEnglishNumbers(typed)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

Form addForm(const QDateTime& now)
{
    Form form;
    form.barcode = barcodeOf(now);
    form.price1 = form.price2 = form.price3 = form.cost = zeroPrice;
    form.quantity = QStringLiteral("0");
    form.reorder = QStringLiteral("0");
    form.unitsCount = QStringLiteral("1");
    form.category = catalogue::noCategory;
    form.shownDate = dayOf(now.date());
    return form;
}

void resetAfterSave(Form& form, const QDateTime& now)
{
    // The barcode has to be made anew, or the next product would start with the code just saved.
    // The tax is copied before the assignment overwrites the old form.
    Form fresh = addForm(now);
    fresh.taxName = form.taxName;
    fresh.taxId = form.taxId;
    form = fresh;
}

QString editText(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    bool ok = false;
    // Reading through text also accepts a number stored as text with blanks around it. A text that
    // is no number shows as empty, like a missing value.
    const double value = stored.toString().trimmed().toDouble(&ok);
    return ok ? money::decimalText(value) : QString();
}

Form editForm(const Row& product, const QString& taxName, const QDate& today)
{
    Form form;
    // A missing barcode must not become "0", which check() would read as a real code; the empty
    // text gets the "fill in" mark.
    form.barcode = product.isNull(QStringLiteral("product_brc"))
        ? QString()
        : QString::number(product.integer(QStringLiteral("product_brc")));
    form.name = product.text(QStringLiteral("product_name"));
    const QString wsf = product.text(QStringLiteral("wsf"));
    form.description = wsf == catalogue::noExpiry ? QString() : wsf;
    form.price1 = editText(product.value(QStringLiteral("product_price")));
    form.price2 = editText(product.value(QStringLiteral("product_price2")));
    form.price3 = editText(product.value(QStringLiteral("product_price3")));
    form.cost = editText(product.value(QStringLiteral("price_cost")));
    form.quantity = editText(product.value(QStringLiteral("product_quantity")));
    form.unitsCount = editText(product.value(QStringLiteral("price_unitval")));
    form.reorder = editText(product.value(QStringLiteral("product_qnlim")));

    // Without a stored date the card shows today, but storedExpiry keeps noExpiry. check() takes
    // the date from storedExpiry, so saving an untouched form does not turn today into an expiry
    // date.
    form.shownDate = dayOf(today);
    const QString expiry = product.text(QStringLiteral("Date_lim"));
    if (!product.isNull(QStringLiteral("Date_lim")) && expiry != catalogue::noExpiry) {
        form.shownDate = expiry;
        form.storedExpiry = expiry;
    }
    form.taxId = product.integer(QStringLiteral("TAX"));
    form.taxName = taxName;
    form.category = product.text(QStringLiteral("classname"));
    form.baseUnit = product.text(QStringLiteral("price_unit"));
    form.superunitId = product.integer(QStringLiteral("price_superunit"));
    return form;
}

Result<std::optional<catalogue::NewProduct>> check(SqlDb& db, Form& form, Marks& marks,
                                                   std::optional<qint64> ownProductId)
{
    using Out = std::optional<catalogue::NewProduct>;
    catalogue::NewProduct p;

    if (form.barcode.isEmpty()) {
        marks.barcodeMissing = true;
        return Out();
    }
    bool readable = false;
    // A code above 9223372036854775807 fails here instead of being saved as another number.
    // Leading zeros are not kept: "0012" becomes 12.
    p.product_brc = form.barcode.toLongLong(&readable);
    if (!readable) {
        marks.unreadable.insert(Field::Barcode);
        return Out();
    }
    // This runs before the name and price checks, so a used barcode together with an empty name
    // marks the barcode alone.
    auto used = catalogue::barcodeInUse(db, p.product_brc, ownProductId);
    if (!used)
        return used.failure();
    if (used.value()) {
        marks.barcodeUsed = true;
        return Out();
    }
    if (form.name.isEmpty()) {
        marks.nameMissing = true;
        return Out();
    }
    if (form.price1.isEmpty()) {
        marks.priceMissing = true;
        return Out();
    }
    if (form.cost.isEmpty()) {
        marks.costMissing = true;
        return Out();
    }
    if (form.quantity.isEmpty()) {
        // The save ends here without any mark, so a caller must not take clear marks for success.
        // The next press finds "0" and gets past this check.
        form.quantity = QStringLiteral("0");
        return Out();
    }
    // Unlike the checks above, this loop goes on after a bad field, so one press marks every
    // unreadable number.
    for (const NumberField& f : numberFields) {
        const QString& text = form.text(f.field);
        if (!(f.optional && text.isEmpty()) && !readNumber(text))
            marks.unreadable.insert(f.field);
    }
    // The whole set is tested, so a mark left from an earlier press also ends the save until
    // clearOnEdit() removes it.
    if (!marks.unreadable.isEmpty())
        return Out();

    // Reading the optionals directly relies on the checks above: neither text is empty and both
    // parsed.
    p.product_price = *readNumber(form.price1);
    p.price_cost = *readNumber(form.cost);
    // The zero price is tested before the cost; otherwise price 0 with cost 5 would be reported as
    // a cost above the price.
    if (p.product_price == 0) {
        marks.priceZero = true;
        return Out();
    }
    // An equal cost passes: 10 against a price of 10 is accepted, 10.01 is not.
    if (p.price_cost > p.product_price) {
        marks.costAbovePrice = true;
        return Out();
    }
    // The name test is given no product to leave out, so in an edit it could find the edited
    // product itself.
    if (!ownProductId) {
        auto exists = catalogue::nameWithUnitExists(db, form.name, form.baseUnit);
        if (!exists)
            return exists.failure();
        marks.nameExists = exists.value();
        if (marks.nameExists)
            return Out();
    }
    // Placed after the last check, so a refused save leaves the typed quantity alone, and before
    // the quantity is read into the record.
    if (catalogue::isService(form.baseUnit))
        form.quantity = QStringLiteral("0");

    p.product_name = form.name;
    p.product_price2 = numberOr0(form.price2);
    p.product_price3 = numberOr0(form.price3);
    p.product_quantity = numberOr0(form.quantity);
    p.price_unit = form.baseUnit;
    p.price_unitval = numberOr0(form.unitsCount);
    p.price_superunit = form.superunitId;
    p.classname = form.category;
    p.product_qnlim = numberOr0(form.reorder);
    p.TAX = form.taxId;
    p.Date_lim = form.storedExpiry;
    p.wsf = form.description;
    return Out(p);
}

Result<std::optional<qint64>> saveNew(SqlDb& db, Form& form, Marks& marks, const QDate& day)
{
    using Out = std::optional<qint64>;
    auto checked = check(db, form, marks);
    if (!checked)
        return checked.failure();
    if (!checked.value())
        return Out();
    catalogue::NewProduct p = *checked.value();
    p.journal = catalogue::OpeningJournal::Write;
    p.day = day;
    auto id = catalogue::createProduct(db, p);
    // The code was free when check() asked, but the write is a separate step. Only this failure
    // key becomes a mark; other failures go to the caller.
    if (!id && id.failure().key == catalogue::barcodeInUseKey) {
        marks.barcodeUsed = true;
        return Out();
    }
    if (!id)
        return id.failure();
    return Out(id.value());
}

Result<bool> saveEdit(SqlDb& db, qint64 productId, Form& form, Marks& marks, double openingQuantity,
                      const QDate& journalDay)
{
    auto checked = check(db, form, marks, productId);
    if (!checked)
        return checked.failure();
    if (!checked.value())
        return false;
    // The stock at opening goes along with the record, so the update gets both that stock and the
    // quantity now in the form.
    const Status written = catalogue::updateProduct(db, productId, {*checked.value(), openingQuantity, journalDay});
    if (!written && written.failure().key == catalogue::barcodeInUseKey) {
        marks.barcodeUsed = true;
        return false;
    }
    if (!written)
        return written.failure();
    return true;
}

} // namespace productform
