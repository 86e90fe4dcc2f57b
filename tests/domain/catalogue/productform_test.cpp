// The saves of the add-product and edit-product forms on a real data file:
// each refusal leaves its mark and writes nothing; a save writes the row,
// its barcodes and the stock journal together; an edit moves the stock by
// what was typed, on top of what other workstations sold meanwhile.
#include "domain/catalogue/productform.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using productform::Field;
using productform::Form;
using productform::Marks;

// Takes the add and edit forms from typed text to the rows in products2, Barcode and addtomagaza.
// A test builds a Form with filled() or editFormOf(), changes some fields, saves it and compares
// the tables as text. Input that is refused comes back as an ok result without an id, or as false,
// with the reason in Marks; a failure is kept for cases such as a product that is gone. An edit
// also needs the stock the form opened with, since the change is counted from that number. The
// fixed day makes dates and generated barcodes predictable.
const QDate day{2024, 3, 5};

class ProductFormTest : public support::CounterFileTest {
protected:
    // A stored product straight in the file, with its main barcode row.
    static qint64 stored(const QString& name, qint64 barcode, double stock, const QString& unit = QStringLiteral(" "))
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.unit = unit;
        return support::newProduct(p);
    }

    // An add form filled as a cashier would: every required field typed.
    static Form filled()
    {
        // The clock gives the form its barcode: 2024-03-05 14:07:09 becomes 240305140709, the code
        // expected below wherever a case sets none.
        Form f = productform::addForm(QDateTime(day, QTime(14, 7, 9)));
        f.name = QStringLiteral("حليب");
        // Price 12.5 above cost 9 passes the price checks, so a refusal in a test comes from that
        // test's own change.
        f.price1 = QStringLiteral("12.5");
        f.cost = QStringLiteral("9");
        f.quantity = QStringLiteral("4");
        return f;
    }

    // Gives a result as text: cells joined by | and rows by line breaks. A query without rows
    // gives the empty string, which is how the tests say that no journal row was written.
    static QString rows(const char* sql)
    {
        QStringList out;
        for (const Row& r : support::query(QString::fromUtf8(sql))) {
            QStringList cells;
            // NULL is spelled out so that it differs from an empty text. A real number prints in
            // its shortest form, 4.0 as 4, yet rounding noise in a stored value would still show.
            for (const QVariant& v : r.values())
                cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    static qint64 count(const char* table)
    {
        // A table name cannot be a bound parameter, so it is joined into the statement.
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    }

    // Reads the product from the file at the moment of the call. A test that imitates a sale
    // elsewhere must call this first, or the form would already hold the reduced stock.
    Form editFormOf(qint64 id)
    {
        auto product = catalogue::productById(m_db, id).value();
        EXPECT_TRUE(product.has_value());
        return productform::editForm(*product, productform::noTaxName, day);
    }
};

TEST_F(ProductFormTest, OpeningAndResetValues)
{
    Form f = productform::addForm(QDateTime(day, QTime(14, 7, 9)));
    EXPECT_EQ(f.barcode, QStringLiteral("240305140709"));
    EXPECT_EQ(f.shownDate, QStringLiteral("2024-03-05"));
    // No expiry is the text null, not an SQL NULL, and is kept apart from the date shown.
    EXPECT_EQ(f.storedExpiry, QStringLiteral("null"));
    EXPECT_EQ(f.price1, QStringLiteral("0.00"));
    EXPECT_EQ(f.quantity, QStringLiteral("0"));
    EXPECT_EQ(f.unitsCount, QStringLiteral("1"));
    EXPECT_EQ(f.category, QStringLiteral("لا يوجد"));

    f = filled();
    // Values unlike the opening ones, so that what the reset clears and what it keeps can both be
    // seen.
    f.taxName = QStringLiteral("TVA");
    f.taxId = 3;
    f.superunitId = 9;
    f.unitsCount = QStringLiteral("12");
    f.storedExpiry = QStringLiteral("2025-01-01");
    productform::resetAfterSave(f, QDateTime(day, QTime(15, 0, 1)));
    // A new barcode from the time of the reset, 15:00:01, so the next product does not collide
    // with the one just saved.
    EXPECT_EQ(f.barcode, QStringLiteral("240305150001"));
    EXPECT_TRUE(f.name.isEmpty());
    // The next product gets one unit per pack, not none.
    EXPECT_EQ(f.unitsCount, QStringLiteral("1"));
    EXPECT_EQ(f.superunitId, 0);
    EXPECT_EQ(f.storedExpiry, QStringLiteral("null"));
    // The tax is the choice that carries over to the next product.
    EXPECT_EQ(f.taxName, QStringLiteral("TVA"));
    EXPECT_EQ(f.taxId, 3);
}

TEST_F(ProductFormTest, FieldFilters)
{
    // Reading stops at the first character that does not fit: 12a3 gives 12, and 1.2.3 stops at
    // its second point. A lone point passes here because it may be the start of a number; the save
    // refuses it.
    const std::pair<const char*, const char*> decimals[] = {
        {"12a3", "12"}, {"1.2.3", "1.2"}, {"", ""}, {".", "."}, {"٣.٥", "3.5"}, {"a1", ""}, {"7.", "7."},
    };
    for (const auto& [typed, kept] : decimals)
        EXPECT_EQ(productform::decimalFieldText(QString::fromUtf8(typed)), QString::fromUtf8(kept)) << typed;
    // A barcode drops what is not a digit and reads on, where a decimal field would have stopped
    // at 12.
    EXPECT_EQ(productform::barcodeFieldText(QStringLiteral("12-3a٤")), QStringLiteral("1234"));
}

TEST_F(ProductFormTest, EachRefusalMarksItsFieldAndWritesNothing)
{
    // Owns 111 as its main code and 555 as an extra one, so both kinds of taken barcode can be
    // tried.
    const qint64 other = stored(QStringLiteral("أرز"), 111, 1);
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 555)"), {other}).ok());
    // Has the same name as filled() but another unit, so a filled form does not clash with it. The
    // last case picks this unit and then does.
    stored(QStringLiteral("حليب"), 222, 1, QStringLiteral("علبة"));

    struct Case {
        const char* what;
        // Applied to a form that would otherwise save.
        std::function<void(Form&)> change;
        // The field whose error text is checked; marks on other fields are not looked at.
        Field field;
        QString error;
    };
    const QString fill = S::fillfield();
    const QString notANumber = S::notANumber();
    // Barcodes compare as numbers, so 00111 is the taken 111. The price 0.00 is the text an add
    // form opens with, so a price left untouched is refused. A cost of 10.5 against a price of 10
    // is refused, while an equal cost is saved in the test after this one.
    const Case cases[] = {
        {"no barcode", [](Form& f) { f.barcode.clear(); }, Field::Barcode, fill},
        {"barcode beyond 64 bits", [](Form& f) { f.barcode = QStringLiteral("99999999999999999999"); }, Field::Barcode,
         notANumber},
        {"main barcode of another product", [](Form& f) { f.barcode = QStringLiteral("111"); }, Field::Barcode,
         S::catalogue_barcodeInUse()},
        {"the same number with leading zeros", [](Form& f) { f.barcode = QStringLiteral("00111"); }, Field::Barcode,
         S::catalogue_barcodeInUse()},
        {"an extra barcode of another product", [](Form& f) { f.barcode = QStringLiteral("555"); }, Field::Barcode,
         S::catalogue_barcodeInUse()},
        {"no name", [](Form& f) { f.name.clear(); }, Field::Name, fill},
        {"no price, no cost", [](Form& f) { f.price1.clear(); f.cost.clear(); }, Field::Price1, fill},
        {"no cost", [](Form& f) { f.cost.clear(); }, Field::Cost, fill},
        {"price of a lone point", [](Form& f) { f.price1 = QStringLiteral("."); }, Field::Price1, notANumber},
        {"cost of a lone point", [](Form& f) { f.cost = QStringLiteral("."); }, Field::Cost, notANumber},
        {"second price of a lone point", [](Form& f) { f.price2 = QStringLiteral("."); }, Field::Price2, notANumber},
        {"price 0", [](Form& f) { f.price1 = QStringLiteral("0.00"); }, Field::Price1,
         QStringLiteral(" سعر البيع لا يمكن ان يكون صفر")},
        {"cost above price", [](Form& f) { f.price1 = QStringLiteral("10"); f.cost = QStringLiteral("10.5"); },
         Field::Cost, QStringLiteral(" سعر التكلفة لا يمكن ان يكون اكبر من سعر البيع")},
        {"name and unit of another product", [](Form& f) { f.baseUnit = QStringLiteral("علبة"); }, Field::Name,
         QStringLiteral("المنتج موجود مسبقا")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form f = filled();
        c.change(f);
        // New marks for each case, so an error left by the case before cannot pass for this one's.
        Marks marks;
        auto saved = productform::saveNew(m_db, f, marks, day);
        ASSERT_TRUE(saved.ok());
        // A refusal is an ok result that holds no product id.
        EXPECT_FALSE(saved.value().has_value());
        EXPECT_EQ(productform::errorText(marks, c.field), c.error);
        // The two products stored at the start; checked inside the loop so that a wrong write is
        // reported with its case.
        EXPECT_EQ(count("products2"), 2);
    }
    // The main codes 111 and 222 and the extra 555.
    EXPECT_EQ(count("Barcode"), 3);
    EXPECT_EQ(count("addtomagaza"), 0);

    // An edit clears the marks of its field; the name's "exists" waits for
    // the next save.
    Marks marks;
    // Set by hand, without a save, to give each field two marks. Editing the barcode clears both
    // of its marks; editing the name clears the missing mark but leaves the exists one.
    marks.barcodeUsed = marks.nameExists = marks.nameMissing = true;
    marks.unreadable.insert(Field::Barcode);
    productform::clearOnEdit(marks, Field::Barcode);
    productform::clearOnEdit(marks, Field::Name);
    EXPECT_TRUE(productform::errorText(marks, Field::Barcode).isEmpty());
    EXPECT_EQ(productform::errorText(marks, Field::Name), QStringLiteral("المنتج موجود مسبقا"));
}

TEST_F(ProductFormTest, AddSavesTheProductItsBarcodeAndOpeningStock)
{
    // One change to a filled form and the rows its save must leave, written as rows() prints them.
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
        QString product; // name|brc|price|price2|cost|stock|unit|unitval|superunit|class|TAX|qnlim|Date_lim|wsf
        QString journal; // quantity|Date|state, empty: none
    };
    // The typed stock of 4 is journalled with state 1, as opening stock. Stock 0 writes no journal
    // row, and the service unit turns the typed 4 into 0 with the same effect. A units count left
    // alone is saved as 1, the value the form opens with, but a cleared one is saved as 0.
    const Case cases[] = {
        {"every field",
         [](Form& f) {
             f.barcode = QStringLiteral("00777");
             f.price2 = QStringLiteral("11");
             f.reorder = QStringLiteral("2");
             f.unitsCount = QStringLiteral("6");
             f.superunitId = 1;
             f.baseUnit = QStringLiteral("قطعة");
             f.category = QStringLiteral("ألبان");
             f.taxId = 2;
             f.storedExpiry = QStringLiteral("2025-06-30");
             f.description = QStringLiteral("لتر");
         },
         QStringLiteral("حليب|777|12.5|11|9|4|قطعة|6|1|ألبان|2|2|2025-06-30|لتر"), QStringLiteral("4|2024-03-05|1")},
        {"cost equal to the price", [](Form& f) { f.cost = QStringLiteral("12.5"); },
         QStringLiteral("حليب|240305140709|12.5|0|12.5|4| |1|0|لا يوجد|0|0|null|"), QStringLiteral("4|2024-03-05|1")},
        {"no opening stock", [](Form& f) { f.quantity = QStringLiteral("0"); },
         QStringLiteral("حليب|240305140709|12.5|0|9|0| |1|0|لا يوجد|0|0|null|"), QString()},
        {"a service keeps no stock", [](Form& f) { f.baseUnit = QStringLiteral("خدمة"); },
         QStringLiteral("حليب|240305140709|12.5|0|9|0|خدمة|1|0|لا يوجد|0|0|null|"), QString()},
        {"empty optional numbers are 0",
         [](Form& f) {
             f.price2.clear();
             f.reorder.clear();
             f.unitsCount.clear();
         },
         QStringLiteral("حليب|240305140709|12.5|0|9|4| |0|0|لا يوجد|0|0|null|"), QStringLiteral("4|2024-03-05|1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases save the same name, and several the same barcode, so rows left from one case
        // would make the next a refusal.
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM products2")).ok());
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM Barcode")).ok());
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM addtomagaza")).ok());
        Form f = filled();
        c.change(f);
        Marks marks;
        auto saved = productform::saveNew(m_db, f, marks, day);
        ASSERT_TRUE(saved.ok());
        ASSERT_TRUE(saved.value().has_value());
        const qint64 id = *saved.value();
        EXPECT_EQ(rows("SELECT product_name, product_brc, product_price, product_price2, price_cost, product_quantity, "
                       "price_unit, price_unitval, price_superunit, classname, TAX, product_qnlim, Date_lim, wsf "
                       "FROM products2"),
                  c.product);
        // The code is stored as a number: 00777 typed in the form is 777 in the row.
        EXPECT_EQ(rows("SELECT product_id, barcode FROM Barcode"), QStringLiteral("%1|%2").arg(id).arg(f.barcode.toLongLong()));
        EXPECT_EQ(rows("SELECT product_quantity, Date, state FROM addtomagaza"), c.journal);
    }
}

TEST_F(ProductFormTest, AnEmptyQuantityBecomesZeroAndTheNextPressSaves)
{
    Form f = filled();
    f.quantity.clear();
    Marks marks;
    // The first press writes no product but puts 0 into the form it was given. The second passes
    // the same form and marks, so nothing left from the first may block it.
    EXPECT_FALSE(productform::saveNew(m_db, f, marks, day).value().has_value());
    EXPECT_EQ(f.quantity, QStringLiteral("0"));
    EXPECT_EQ(count("products2"), 0);
    EXPECT_TRUE(productform::saveNew(m_db, f, marks, day).value().has_value());
}

TEST_F(ProductFormTest, EditFormShowsStoredNumbers)
{
    const qint64 id = stored(QStringLiteral("ماء"), 333, 2.25);
    // Sets up the different ways a value can be missing: a price of 0, numbers that are NULL, and
    // a description that holds the text null.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET product_price = 12, product_price2 = 0, "
                                            "product_price3 = NULL, price_unitval = NULL, product_qnlim = NULL, "
                                            "Date_lim = '2025-06-30', wsf = 'null' WHERE product_id = ?"),
                             {id})
                    .ok());
    Form f = editFormOf(id);
    EXPECT_EQ(f.barcode, QStringLiteral("333"));
    // A whole price is shown with one decimal.
    EXPECT_EQ(f.price1, QStringLiteral("12.0"));
    EXPECT_EQ(f.price2, QStringLiteral("0.0"));
    // NULL opens as an empty field, whereas the stored 0 of the second price is shown as 0.0.
    EXPECT_EQ(f.price3, QString());
    EXPECT_EQ(f.unitsCount, QString());
    EXPECT_EQ(f.reorder, QString());
    EXPECT_EQ(f.quantity, QStringLiteral("2.25"));
    // The stored text null is not shown to the user.
    EXPECT_EQ(f.description, QString());
    EXPECT_EQ(f.shownDate, QStringLiteral("2025-06-30"));
    EXPECT_EQ(f.storedExpiry, QStringLiteral("2025-06-30"));

    // Saved unchanged: the missing numbers are written as 0, never as text.
    Marks marks;
    // The form still says 2.25 and the stock it opened with is 2.25, so the change is 0 and no
    // journal row is written below.
    ASSERT_TRUE(productform::saveEdit(m_db, id, f, marks, 2.25, day).value());
    // typeof tells a real 0 from a text or a NULL, which the printed value alone might not.
    EXPECT_EQ(rows("SELECT typeof(product_price3), product_price3, typeof(price_unitval), typeof(product_qnlim), "
                   "Date_lim, product_quantity FROM products2"),
              QStringLiteral("real|0|real|real|2025-06-30|2.25"));
    EXPECT_EQ(count("addtomagaza"), 0);
    // The product's own main barcode is not added a second time.
    EXPECT_EQ(count("Barcode"), 1);

    // No expiry shows today and stays none.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET Date_lim = 'null'")).ok());
    // The form is read again, since the one above still holds the old expiry.
    f = editFormOf(id);
    EXPECT_EQ(f.shownDate, QStringLiteral("2024-03-05"));
    EXPECT_EQ(f.storedExpiry, QStringLiteral("null"));
}

TEST_F(ProductFormTest, EditWritesTheRowBarcodesAndStockChange)
{
    // One edit of a product with stock 10, main barcode 111 and extra barcode 777, and the rows it
    // must leave.
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
        double soldMeanwhile; // by another workstation, after the form opened
        QString product;      // brc|stock|unit
        QString barcodes;
        QString journal; // quantity|Date|state
    };
    // The journal and the stock take the typed change, not the typed total. With 10 at opening, 12
    // typed and 3 sold meanwhile, the change is 12 - 10 = 2 and the stock is 7 + 2 = 9. With the
    // quantity left at 10 the change is 0 and the stock stays 7. Typing 10.0004 is no change at
    // three decimals. Turning the product into a service takes out the whole 10. A new main code
    // adds a row, but 777 is already the product's own and adds none.
    const Case cases[] = {
        {"unchanged", [](Form&) {}, 0, QStringLiteral("111|10| "), QStringLiteral("111\n777"), QString()},
        {"new main barcode keeps the old one", [](Form& f) { f.barcode = QStringLiteral("222"); }, 0,
         QStringLiteral("222|10| "), QStringLiteral("111\n777\n222"), QString()},
        {"an own extra barcode as the main one", [](Form& f) { f.barcode = QStringLiteral("777"); }, 0,
         QStringLiteral("777|10| "), QStringLiteral("111\n777"), QString()},
        {"more stock", [](Form& f) { f.quantity = QStringLiteral("12.5"); }, 0, QStringLiteral("111|12.5| "),
         QStringLiteral("111\n777"), QStringLiteral("2.5|2024-03-05|0")},
        {"less stock", [](Form& f) { f.quantity = QStringLiteral("7"); }, 0, QStringLiteral("111|7| "),
         QStringLiteral("111\n777"), QStringLiteral("-3|2024-03-05|0")},
        {"below the third decimal", [](Form& f) { f.quantity = QStringLiteral("10.0004"); }, 0,
         QStringLiteral("111|10| "), QStringLiteral("111\n777"), QString()},
        {"sold elsewhere meanwhile", [](Form& f) { f.quantity = QStringLiteral("12"); }, 3, QStringLiteral("111|9| "),
         QStringLiteral("111\n777"), QStringLiteral("2|2024-03-05|0")},
        {"sold elsewhere, stock untouched here", [](Form&) {}, 3, QStringLiteral("111|7| "),
         QStringLiteral("111\n777"), QString()},
        {"a service keeps no stock", [](Form& f) { f.baseUnit = QStringLiteral("خدمة"); }, 0,
         QStringLiteral("111|0|خدمة"), QStringLiteral("111\n777"), QStringLiteral("-10|2024-03-05|0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"products2", "Barcode", "addtomagaza"})
            ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)).ok());
        // This stock of 10 is also the opening stock given to saveEdit below; the two must agree.
        const qint64 id = stored(QStringLiteral("شاي"), 111, 10);
        ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 777)"), {id}).ok());
        // Two columns set to values the edit could lose if it rewrote the whole row; they are read
        // back at the end of the case.
        ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET isfav = 1, state = 1 WHERE product_id = ?"), {id}).ok());
        Form f = editFormOf(id);
        c.change(f);
        // Must come after the form was read, so that the form holds 10 while the file holds less.
        if (c.soldMeanwhile != 0) {
            ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - ?"),
                                     {c.soldMeanwhile})
                            .ok());
        }
        Marks marks;
        // The 10 is the stock when the form opened, not what the file holds now. With the current
        // stock here, a sale made meanwhile would be counted as part of the user's change.
        auto saved = productform::saveEdit(m_db, id, f, marks, 10, day);
        ASSERT_TRUE(saved.ok()) << saved.failure().detail.toStdString();
        EXPECT_TRUE(saved.value());
        EXPECT_EQ(rows("SELECT product_brc, product_quantity, price_unit FROM products2"), c.product);
        // Row order shows that a code added by the edit comes last and that the older ones stay in
        // place.
        EXPECT_EQ(rows("SELECT barcode FROM Barcode ORDER BY rowid"), c.barcodes);
        EXPECT_EQ(rows("SELECT product_quantity, Date, state FROM addtomagaza"), c.journal);
        EXPECT_EQ(rows("SELECT isfav, state FROM products2"), QStringLiteral("1|1"));
    }
}

// A weighed product's stock changed in the form: the journal's quantity is
// the change at 3 decimals, as the stock is stored, not the binary noise of
// the difference.
TEST_F(ProductFormTest, EditJournalsAWeighedChangeAtThreeDecimals)
{
    // As doubles, 0.1 - 0.3 is -0.19999999999999998, and rows() would print it that way if the
    // journal took the plain difference. The last case has no change, so its journal is empty.
    const struct {
        double from;
        const char* to;
        const char* stock;
        const char* journal;
    } cases[] = {
        {0.3, "0.1", "0.1", "-0.2"}, {0.1, "0.3", "0.3", "0.2"},   {1.1, "3.3", "3.3", "2.2"},
        {0.7, "0.8", "0.8", "0.1"},  {2.3, "0.6", "0.6", "-1.7"}, {0.3, "0.3", "0.3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        for (const char* table : {"products2", "Barcode", "addtomagaza"})
            ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)).ok());
        // The stock goes in as the same double that saveEdit later gets as opening stock, so the
        // typed text is the sole source of a difference.
        const qint64 id = stored(QStringLiteral("جبن"), 111, c.from);
        Form f = editFormOf(id);
        f.quantity = QString::fromLatin1(c.to);
        Marks marks;
        auto saved = productform::saveEdit(m_db, id, f, marks, c.from, day);
        ASSERT_TRUE(saved.ok()) << saved.failure().detail.toStdString();
        EXPECT_TRUE(saved.value());
        EXPECT_EQ(rows("SELECT product_quantity FROM products2"), QString::fromLatin1(c.stock));
        EXPECT_EQ(rows("SELECT product_quantity FROM addtomagaza"), QString::fromLatin1(c.journal));
    }
}

TEST_F(ProductFormTest, EditRefusesAnotherProductsBarcodeAndAProductDeletedMeanwhile)
{
    const qint64 id = stored(QStringLiteral("شاي"), 111, 10);
    const qint64 other = stored(QStringLiteral("بن"), 222, 1);
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 888)"), {other}).ok());
    // Renaming to another product's name and unit is allowed.
    for (const char* code : {"222", "888"}) {
        // Covers the other product's main code and its extra one.
        SCOPED_TRACE(code);
        Form f = editFormOf(id);
        f.barcode = QString::fromLatin1(code);
        f.name = QStringLiteral("بن");
        Marks marks;
        // The result is false, and not a failure: the user can correct the barcode and save again.
        EXPECT_FALSE(productform::saveEdit(m_db, id, f, marks, 10, day).value());
        EXPECT_EQ(productform::errorText(marks, Field::Barcode), S::catalogue_barcodeInUse());
    }
    Form f = editFormOf(id);
    f.name = QStringLiteral("بن");
    Marks marks;
    // The same name with the product's own barcode is saved, which shows that the barcode alone
    // caused the refusals above. saveNew, in contrast, refuses a name and unit already in use.
    EXPECT_TRUE(productform::saveEdit(m_db, id, f, marks, 10, day).value());

    // Would be a change of +10, so a journal row written before the missing product was noticed
    // would show up below.
    f.quantity = QStringLiteral("20");
    // Removes the product row alone; its barcode row stays in the file.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {id}).ok());
    auto refused = productform::saveEdit(m_db, id, f, marks, 10, day);
    // A product that is gone is a failure with a key, unlike a refused field, since no correction
    // in the form could make the save work.
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("productNotFound"));
    EXPECT_EQ(count("addtomagaza"), 0);
    // The row of 111 left from before; the failed save neither added to it nor removed it.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE product_id = ?"), {id}), 1);
}

} // namespace
