// The add-product and edit-product forms driven offscreen on a real data
// file: a product typed key by key and saved, with its barcode and opening
// stock; a stored product opened, changed and saved, its picture kept or
// dropped; the expiry dialog and the unit dialog.
#include "cataloguescreens.h"

#include "data/sqldb.h"
#include "platform/imagefolder.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "ui/catalogue/addproductesmodern.h"
#include "ui/catalogue/deletablepicker.h"
#include "ui/catalogue/expirycard.h"
#include "ui/catalogue/imagesection.h"
#include "ui/catalogue/labelledfield.h"
#include "ui/catalogue/moderneditproducts.h"
#include "ui/catalogue/unitsection.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using productform::Field;

// The helpers take the shared ProductFormPage, so they serve the add form and the edit form alike.
// They type through real clicks and keys, which lets the fields' own filters and selection rules
// take part in each test.
class ProductFormsScreenTest : public CatalogueScreenTest {
protected:
    void TearDown() override
    {
        // The picker is static and would carry over to the next test, so it is put back before the
        // base class closes the form.
        ImageSection::setFilePicker({});
        CatalogueScreenTest::TearDown();
    }

    // The inner call gives the labelled field, which also holds the error text; the outer one
    // gives the line edit inside it.
    static QLineEdit* field(ProductFormPage* page, Field f) { return page->field(f)->field(); }

    // A tap in the field (which selects its text), then the keys.
    static void typeInto(ProductFormPage* page, Field f, const QString& text)
    {
        QLineEdit* line = field(page, f);
        QTest::mouseClick(line, Qt::LeftButton);
        // Lets the selection that follows the tap take place before the first key, so that the
        // keys replace the old text.
        QCoreApplication::processEvents();
        typeKeys(line, text);
    }

    // Does not wait for or check a result: a refused save leaves the form open, and the caller has
    // to look.
    static void save(ProductFormPage* page)
    {
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("saveProduct")), Qt::LeftButton);
    }

    // Flattens a query to one string, cells parted by "|" and rows by line breaks, so a whole
    // result is compared at once. A NULL comes out as an empty cell, whereas "null" in an expected
    // string is text really stored.
    static QString rows(const char* sql)
    {
        QStringList out;
        for (const Row& r : support::query(QString::fromUtf8(sql))) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << v.toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    // The form in which the journal's Date column and the expiry card hold a day.
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

};

TEST_F(ProductFormsScreenTest, AddFormByKeysSavesTheProductAndClearsItself)
{
    // A product of the same name in another unit: it feeds the suggestion list and becomes the
    // larger unit of the product typed below.
    support::Product carton;
    carton.name = QStringLiteral("Milk");
    carton.barcode = 900;
    carton.unit = QStringLiteral("كرتونة");
    const qint64 cartonId = support::newProduct(carton);

    auto* form = open<AddProductesModern>(ScreenId::AddProductesModern);
    ASSERT_NE(form, nullptr);
    // The barcode made of the moment has the focus, selected: a scan
    // replaces it.
    QLineEdit* barcode = field(form, Field::Barcode);
    ASSERT_EQ(QApplication::focusWidget(), barcode);
    EXPECT_EQ(barcode->selectedText().size(), 12);
    // The x is dropped, and the twelve selected characters give way to the typed code.
    typeKeys(barcode, QStringLiteral("61x30001"));
    EXPECT_EQ(barcode->text(), QStringLiteral("6130001"));

    // The name suggests the carton of the same name; its tap makes the new
    // product the carton's unit.
    typeInto(form, Field::Name, QStringLiteral("Mil"));
    QListWidget* suggestions = form->suggestionList();
    ASSERT_TRUE(suggestions->isVisible());
    ASSERT_EQ(suggestions->count(), 1);
    // A suggestion has no space before the bracket; the entry of the larger-unit picker below has
    // one.
    EXPECT_EQ(suggestions->item(0)->text(), QStringLiteral("Milk[كرتونة]"));
    // Item views take the mouse on their viewport, and the item's rectangle is in the viewport's
    // coordinates.
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {},
                      suggestions->visualItemRect(suggestions->item(0)).center());
    EXPECT_FALSE(suggestions->isVisible());
    EXPECT_EQ(field(form, Field::Name)->text(), QStringLiteral("Milk"));
    QComboBox* larger = form->unitSection()->largerPicker();
    // The first entry stands for no larger unit; the second is the carton brought in by the tap.
    ASSERT_EQ(larger->count(), 2);
    EXPECT_EQ(larger->itemText(1), QStringLiteral("Milk [كرتونة]"));

    // The unit: the picker's entries come from the data file.
    DeletablePicker* unit = form->unitSection()->basePicker();
    const int piece = unit->findText(QStringLiteral("قطعة"));
    // Entry 0 is the blank unit and a missing text gives -1. In either case the loop below would
    // press no key and the test would go on without a unit.
    ASSERT_GT(piece, 0);
    unit->setFocus();
    // Steps down key by key, so the picker reports the choice as it does for a user; setting the
    // index from code would not emit activated.
    while (unit->currentIndex() < piece)
        QTest::keyClick(unit, Qt::Key_Down);

    typeInto(form, Field::Cost, QStringLiteral("8"));
    typeInto(form, Field::Price1, QStringLiteral("10.5"));
    typeInto(form, Field::Quantity, QStringLiteral("3"));
    typeInto(form, Field::Reorder, QStringLiteral("1"));
    // A second point is dropped as it is typed.
    EXPECT_EQ(field(form, Field::Price1)->text(), QStringLiteral("10.5"));
    save(form);

    // The larger unit is stored as the carton's id, with 1 as the count of units. The class and
    // the expiry, left untouched, are stored as their default texts.
    EXPECT_EQ(rows("SELECT product_name, product_brc, product_price, price_cost, product_quantity, price_unit, "
                   "price_unitval, price_superunit, classname, product_qnlim, Date_lim FROM products2 "
                   "WHERE product_brc = 6130001"),
              QStringLiteral("Milk|6130001|10.5|8|3|قطعة|1|%1|لا يوجد|1|null").arg(cartonId));
    // The main barcode is also entered in the Barcode table. The row order puts the carton's 900
    // first.
    EXPECT_EQ(rows("SELECT barcode FROM Barcode ORDER BY rowid"), QStringLiteral("900\n6130001"));
    // The opening stock of 3 is journalled with state 1. It is the only row, so the carton made by
    // the builder left none.
    EXPECT_EQ(rows("SELECT product_quantity, Date, state FROM addtomagaza"), QStringLiteral("3|") + today()
                                                                                 + QStringLiteral("|1"));

    // Ready for the next product.
    EXPECT_EQ(field(form, Field::Name)->text(), QString());
    EXPECT_EQ(field(form, Field::UnitsCount)->text(), QStringLiteral("1"));
    EXPECT_EQ(field(form, Field::Price1)->text(), QStringLiteral("0.00"));
    // The carton has gone from the picker along with the name that brought it in.
    EXPECT_EQ(larger->count(), 1);
    EXPECT_EQ(unit->currentText(), QStringLiteral(" "));
    EXPECT_EQ(QApplication::focusWidget(), barcode);
    // A fresh barcode has been made and selected, so the next scan can follow at once.
    EXPECT_EQ(barcode->selectedText().size(), 12);

    // The same name and unit again: refused under the name.
    typeKeys(barcode, QStringLiteral("6130002"));
    typeInto(form, Field::Name, QStringLiteral("Milk"));
    unit->setFocus();
    // The picker went back to the blank entry after the save, so the unit has to be chosen again.
    while (unit->currentIndex() < piece)
        QTest::keyClick(unit, Qt::Key_Down);
    typeInto(form, Field::Price1, QStringLiteral("2"));
    save(form);
    EXPECT_EQ(form->field(Field::Name)->error(), QStringLiteral("المنتج موجود مسبقا"));
    // The carton and the first saved product; the refused one added no row.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 2);
}

TEST_F(ProductFormsScreenTest, EditFormOpensChangesSavesAndCloses)
{
    support::Product p;
    p.name = QStringLiteral("Tea");
    p.barcode = 111;
    p.price = 12.0;
    // No second price is stored: the form shows an empty field for it and writes 0 when saving.
    p.price2 = QVariant();
    p.cost = 7;
    p.stock = 10;
    const qint64 id = support::newProduct(p);
    // The picture is filed under the product's id, which is how the form finds it. Its bytes are
    // compared again after the save.
    ASSERT_TRUE(secure_folder::createTempImageFile("stored picture", QString::number(id)).ok());
    const QString picture = secure_folder::productImageFile(QString::number(id));

    auto* form = open<Moderneditproducts>(ScreenId::Moderneditproducts, id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(field(form, Field::Barcode)->text(), QStringLiteral("111"));
    // Unlike the add form, the edit form does not select the barcode, so a stray scan does not
    // replace the stored one.
    EXPECT_TRUE(field(form, Field::Barcode)->selectedText().isEmpty());
    EXPECT_EQ(field(form, Field::Price1)->text(), QStringLiteral("12.0"));
    EXPECT_EQ(field(form, Field::Price2)->text(), QString());
    EXPECT_EQ(field(form, Field::Quantity)->text(), QStringLiteral("10.0"));
    ASSERT_TRUE(form->state().image.has_value());

    // A cancelled picker keeps the picture.
    ImageSection::setFilePicker([](QWidget*) { return QString(); });
    QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("imageBox")), Qt::LeftButton);
    EXPECT_TRUE(form->state().image.has_value());

    // An emptied quantity shows 0 at once.
    QLineEdit* quantity = field(form, Field::Quantity);
    // The tap selects the whole "10.0", so a single Backspace empties the field.
    QTest::mouseClick(quantity, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClick(quantity, Qt::Key_Backspace);
    EXPECT_EQ(quantity->text(), QStringLiteral("0"));
    typeInto(form, Field::Quantity, QStringLiteral("12.5"));
    typeInto(form, Field::Price1, QStringLiteral("15"));
    // Sold on another workstation while the form was open.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - 1")).ok());
    save(form);

    // The form adds its change, 12.5 - 10 = 2.5, to the stock of 9 and gives 11.5. Storing the
    // typed 12.5 would undo the sale.
    EXPECT_EQ(rows("SELECT product_price, product_price2, product_quantity FROM products2"),
              QStringLiteral("15|0|11.5"));
    // The journal gets the same difference, 2.5, with state 0 for stock added to an existing
    // product.
    EXPECT_EQ(rows("SELECT product_quantity, Date, state FROM addtomagaza"), QStringLiteral("2.5|") + today()
                                                                                   + QStringLiteral("|0"));
    // Saving without touching the picture leaves its file byte for byte as it was. An unreadable
    // file gives empty bytes and fails here.
    EXPECT_EQ(secure_folder::readImageAsBytes(picture).value_or(QByteArray()), QByteArray("stored picture"));
    // The form has left; the page under it shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_nav->depth(), 1);

    // Dropping the picture and saving deletes its file.
    form = open<Moderneditproducts>(ScreenId::Moderneditproducts, id);
    // The product is opened on a new navigator, so this form has read the saved values and the
    // picture afresh.
    QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("deleteImage")), Qt::LeftButton);
    EXPECT_FALSE(form->findChild<QToolButton*>(QStringLiteral("deleteImage"))->isVisible());
    save(form);
    EXPECT_FALSE(QFile::exists(picture));
    // Still the row from the first save: a save that leaves the quantity alone writes nothing to
    // the journal.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM addtomagaza")), 1);
}

TEST_F(ProductFormsScreenTest, EditOfAProductDeletedMeanwhileIsRefused)
{
    support::Product p;
    p.barcode = 5;
    const qint64 id = support::newProduct(p);
    auto* form = open<Moderneditproducts>(ScreenId::Moderneditproducts, id);
    // Removes the row behind the open form, as another workstation could.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM products2")).ok());
    save(form);
    QWidget* bar = m_nav->findChild<QWidget*>(QStringLiteral("snackbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(bar)->text(), Failure::ofKey(QStringLiteral("productNotFound")).userText());
    // The refused form stays on top of the page below it, where a successful save would have
    // closed it.
    EXPECT_EQ(m_nav->depth(), 2);
}

TEST_F(ProductFormsScreenTest, ExpiryDialogCancelKeepsTheExpiryHeldBefore)
{
    auto* form = open<AddProductesModern>(ScreenId::AddProductesModern);
    const QDate day(2025, 6, 30);
    // Arms the handler first and then opens the dialog, which runs until the named button is
    // pressed. The button is given by its object name, and todayDate is the one that cancels.
    const auto answer = [&](const char* button, bool chooseDay) {
        support::onNextModal([&, button, chooseDay](QWidget* dialog) {
            auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            // The calendar's signal is emitted directly, which spares finding the day's cell on
            // the page being shown.
            if (chooseDay)
                Q_EMIT calendar->clicked(day);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        });
        form->expiryCard()->openDialog();
    };
    // A reference into the form's state, so each check below reads what the last dialog left
    // there.
    const productform::Form& held = form->state().form;

    answer("todayDate", true); // a day chosen, then Cancel
    // The chosen day was held by the dialog alone and went with it. The stored text "null" means
    // no expiry.
    EXPECT_EQ(held.storedExpiry, QStringLiteral("null"));
    // With no expiry held, the date shown is today's, so shownDate alone does not tell whether one
    // is set.
    EXPECT_EQ(held.shownDate, today());
    answer("saveDate", true);
    EXPECT_EQ(held.storedExpiry, QStringLiteral("2025-06-30"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("shownDate"))->text(), QStringLiteral("2025-06-30"));
    answer("todayDate", false);
    // Cancel goes back to the expiry saved before, not to none.
    EXPECT_EQ(held.storedExpiry, QStringLiteral("2025-06-30"));
    answer("noExpiry", false);
    EXPECT_EQ(held.storedExpiry, QStringLiteral("null"));
}

TEST_F(ProductFormsScreenTest, UnitDialogAddsOnceAndDeleteResetsTheChosenUnit)
{
    auto* form = open<AddProductesModern>(ScreenId::AddProductesModern);
    UnitSection* units = form->unitSection();
    // Written by the handler after the press on save: true means that the dialog refused the name
    // and stayed.
    bool stillOpen = false;
    const auto addThroughDialog = [&](const QString& name) {
        support::onNextModal([&, name](QWidget* dialog) {
            auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveName"));
            // An empty name cannot be saved; the button becomes usable through the typing below.
            EXPECT_FALSE(save->isEnabled());
            // The two leading spaces are trimmed on saving: "  kg" is stored as "kg", and the
            // second attempt is recognised as the same name.
            typeKeys(dialog->findChild<QLineEdit*>(QStringLiteral("dialogName")), QStringLiteral("  ") + name);
            QTest::mouseClick(save, Qt::LeftButton);
            stillOpen = dialog->isVisible();
            if (stillOpen) {
                EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("existsWarning"))->isVisible());
                // The refused dialog has to be closed here, or the click that opened it would not
                // return.
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelName")), Qt::LeftButton);
            }
        });
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("addUnit")), Qt::LeftButton);
    };
    addThroughDialog(QStringLiteral("kg"));
    EXPECT_FALSE(stillOpen);
    // The new unit is in the form's own list at once, without reopening the form.
    EXPECT_TRUE(form->state().unitNames.contains(QStringLiteral("kg")));
    addThroughDialog(QStringLiteral("kg"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM units WHERE unitname = 'kg'")), 1);

    DeletablePicker* picker = units->basePicker();
    const int kg = picker->findText(QStringLiteral("kg"));
    picker->setCurrentIndex(kg);
    // Setting the index from code does not emit activated, so the signal is sent by hand for the
    // form to take over the unit.
    Q_EMIT picker->activated(kg);
    EXPECT_EQ(form->state().form.baseUnit, QStringLiteral("kg"));
    // Answers the confirmation that requestDelete asks for, so it has to be armed before that
    // call.
    support::onNextModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmYes")), Qt::LeftButton);
    });
    picker->requestDelete(kg);
    // The deleted unit was the chosen one, so the form falls back to the blank unit and cannot
    // save a name that is gone.
    EXPECT_EQ(form->state().form.baseUnit, QStringLiteral(" "));
    EXPECT_FALSE(form->state().unitNames.contains(QStringLiteral("kg")));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM units WHERE unitname = 'kg'")), 0);
}

} // namespace
