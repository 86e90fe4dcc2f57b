#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/catalogue/productrecord.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

class SqlDb;

// The add-product and edit-product forms apart from their widgets: what the
// fields hold, how a typed text is kept, the error marks under the fields,
// and how a press of "حفظ المنتج" becomes a written product. The screens
// only show these values and hand them back.
namespace productform {

// The tax picker's entry for no tax.
inline const QString noTaxName = QStringLiteral("No Tax");

// The text fields of the form.
enum class Field { Barcode, Name, Price1, Price2, Price3, Cost, Quantity, Reorder, UnitsCount, Description };

// Everything the form holds besides its picture and its lists.
struct Form {
    QString barcode;
    QString name;
    QString price1, price2, price3;
    QString cost;
    QString quantity;
    QString reorder;
    QString unitsCount;
    QString description;

    QString baseUnit = catalogue::noUnit;
    qint64 superunitId = 0; // the larger variant, set only by a name suggestion
    QString category;
    QString taxName = noTaxName;
    qint64 taxId = 0;
    QString shownDate;                       // the date on the expiry card
    QString storedExpiry = catalogue::noExpiry; // `Date_lim`

    QString& text(Field field);
    const QString& text(Field field) const;
};

// The error marks. A number field whose text does not read as a number (a
// lone point, a barcode beyond 64 bits) carries its own mark, so that
// nothing unreadable is ever written.
struct Marks {
    bool barcodeMissing = false;
    bool barcodeUsed = false;
    bool nameMissing = false;
    bool nameExists = false;
    bool priceZero = false;
    bool priceMissing = false;
    bool costMissing = false;
    bool costAbovePrice = false;
    QSet<Field> unreadable;
};

// The error text under a field, empty when it has none; of two marks of a
// field the first of the form's table shows.
QString errorText(const Marks& marks, Field field);

// An edit of the field's text clears its marks (the name's "exists" mark
// stays until the next save tests it again).
void clearOnEdit(Marks& marks, Field field);

// What a number field keeps of a typed text: its longest beginning made of
// digits, at most one point and digits ("12a3" keeps "12", "1.2.3" keeps
// "1.2"); Arabic-Indic digits count as digits.
QString decimalFieldText(const QString& typed);
// What the barcode field keeps: the digits alone.
QString barcodeFieldText(const QString& typed);

// The add form as it opens at `now`: a barcode made of the moment
// ("yyMMddHHmmss"), prices "0.00", quantity and limit "0", one unit.
Form addForm(const QDateTime& now);
// The add form after a save at `now`: its opening values, except that the
// tax stays as chosen.
void resetAfterSave(Form& form, const QDateTime& now);

// A stored number as an edit field shows it: its shortest decimal text
// ("12.0", "0.25"), and the empty text for a missing value.
QString editText(const QVariant& stored);

// The edit form filled from a stored product; `taxName` is the name of its
// tax (noTaxName when it has none), `today` the day the form opened.
Form editForm(const Row& product, const QString& taxName, const QDate& today);

// The checks of a save, in their order. The first failing one sets its mark
// (or, for an empty quantity, puts "0" in the field) and ends the save;
// none is given then. Otherwise a service's quantity becomes "0" and the
// values to write are given. `ownProductId` leaves the edited product's own
// barcodes out of the in-use test, and also the test of name and unit.
Result<std::optional<catalogue::NewProduct>> check(SqlDb& db, Form& form, Marks& marks,
                                                   std::optional<qint64> ownProductId = {});

// A press of the add form's save: the checks, then the product with its
// main barcode and opening quantity in one unit of work (`day` is the
// journal's). Gives the new product id, or none when a check refused (the
// marks say which); a barcode taken meanwhile by another workstation sets
// its mark too.
Result<std::optional<qint64>> saveNew(SqlDb& db, Form& form, Marks& marks, const QDate& day);

// A press of the edit form's save for product `productId`, whose stock was
// `openingQuantity` when the form opened on `journalDay`. Gives true when
// written, false when a check refused (marks set). A product deleted
// meanwhile is a failure (`productNotFound`).
Result<bool> saveEdit(SqlDb& db, qint64 productId, Form& form, Marks& marks, double openingQuantity,
                      const QDate& journalDay);

} // namespace productform
