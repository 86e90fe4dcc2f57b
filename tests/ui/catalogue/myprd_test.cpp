// The product list and the barcodes screen driven offscreen on a real data
// file: pages loaded as the list is scrolled, the search by keys, the
// barcode lookup, a tap on a row that sets price and stock while another
// workstation sells, the row icons, and extra barcodes typed and saved.
#include "cataloguescreens.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/searchmark.h"
#include "support/users.h"
#include "ui/catalogue/moderneditproducts.h"
#include "ui/catalogue/multibarcode.h"
#include "ui/catalogue/myprd.h"
#include "ui/catalogue/producttablemodel.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Column = ProductTableModel::Column;

// The helpers work on an open Myprd through its public view() and model(), so a test taps cells
// the way a user does and reads back what the model holds. Products are written straight to the
// data file, and have to be there before open() for the list's first page to show them.
class ProductListScreenTest : public CatalogueScreenTest {
protected:
    // Returns the new product's id, which the tests use as product_id in their queries. Fields not
    // set here keep the builder's defaults.
    static qint64 product(const QString& name, qint64 barcode, double stock = 5, double price = 10)
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.price = price;
        return support::newProduct(p);
    }

    // Product i is named "p" plus i and has the barcode 1000 + i, so 1005 belongs to p5.
    void manyProducts(int count)
    {
        // All inserts share one transaction, so a failure leaves none of the rows behind. A failed
        // ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(m_db.transaction([count](Tx&) {
                            for (int i = 1; i <= count; ++i)
                                product(QStringLiteral("p%1").arg(i), 1000 + i);
                        })
                        .ok());
    }

    // The row counts among the rows loaded so far. The column goes through columnOf, so a test
    // names a Column and does not depend on its position.
    static void tapCell(Myprd* list, int row, Column column)
    {
        QTableView* view = list->view();
        const QModelIndex index = list->model()->index(row, list->model()->columnOf(column));
        // A cell outside the viewport has its rectangle outside too, and the click would miss it,
        // so the view scrolls first and the rectangle is read afterwards.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // Reads the model's loaded rows, not the whole table. The text is the one displayed, so a
    // product with a unit reads "name [unit]".
    static QStringList shownNames(Myprd* list)
    {
        QStringList names;
        ProductTableModel* m = list->model();
        for (int r = 0; r < m->rowCount(); ++r)
            names << m->index(r, m->columnOf(Column::Name)).data().toString();
        return names;
    }

    // The maximum is that of the rows loaded at the moment of the call, so one call reaches the
    // end of the present page and can bring the next; a test calls it again for the page after
    // that.
    static void scrollToEnd(Myprd* list)
    {
        QScrollBar* bar = list->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Runs whatever the scroll has posted, so the caller can count rows straight away.
        QCoreApplication::processEvents();
    }

};

TEST_F(ProductListScreenTest, ScrollingLoadsPagesAndTheSearchShowsTheLatestText)
{
    // 250 products and the one below make 251: two full pages of 100 and a last one of 51.
    manyProducts(250);
    support::Product cab;
    cab.name = QStringLiteral("CAB");
    cab.barcode = 77;
    cab.unit = QStringLiteral("قطعة");
    support::newProduct(cab);

    auto* list = open<Myprd>(ScreenId::Myprd);
    ProductTableModel* model = list->model();
    // Opening the list loads one page of 100.
    EXPECT_EQ(model->rowCount(), 100);
    // The label counts the products in the data file, 251, while only 100 rows are loaded.
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("activeCount"))->text(),
              QStringLiteral(" عدد المنتجات         251"));

    // The header box ticks the rows loaded so far, not the ones that follow.
    list->findChild<QCheckBox*>(QStringLiteral("selectAll"))->click();
    EXPECT_EQ(model->selected().size(), 100);
    scrollToEnd(list);
    EXPECT_EQ(model->rowCount(), 200);
    // The rows of the second page arrive unticked, even though the header box is still ticked.
    EXPECT_EQ(model->selected().size(), 100);
    scrollToEnd(list);
    EXPECT_EQ(model->rowCount(), 251);
    scrollToEnd(list);
    // Scrolling past the last page adds nothing and repeats no row.
    EXPECT_EQ(model->rowCount(), 251);

    // Every keystroke starts again; a match inside the unit counts.
    auto* search = list->findChild<BarcodeAwareTextField*>(QStringLiteral("productSearch"));
    // Lower-case "ab" finds "CAB", so the search ignores case and matches inside the name. None of
    // p1 to p250 contains it.
    typeKeys(search, QStringLiteral("ab"));
    EXPECT_EQ(shownNames(list), QStringList({QStringLiteral("CAB [قطعة]")}));
    EXPECT_EQ(model->searchText(), QStringLiteral("ab"));
    // A new search drops the ticks made on the earlier rows.
    EXPECT_TRUE(model->selected().isEmpty());
    // The header box keeps its tick although the selection is now empty, so its state does not
    // tell what is selected; model->selected() does.
    EXPECT_TRUE(list->findChild<QCheckBox*>(QStringLiteral("selectAll"))->isChecked());
    // Leaves "a", which still matches CAB alone.
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(shownNames(list), QStringList({QStringLiteral("CAB [قطعة]")}));
    // With the text empty the list starts over at its first page, 100 rows and not the 251 loaded
    // before.
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(model->rowCount(), 100);

    // Enter looks the text up as a barcode and empties the field.
    search->clear();
    // 1005 is 1000 + 5, the barcode of p5.
    typeKeys(search, QStringLiteral("1005"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(shownNames(list), QStringList({QStringLiteral("p5")}));
    EXPECT_TRUE(search->text().isEmpty());
    scrollToEnd(list);
    // The result of a barcode lookup is complete in itself: scrolling does not append pages of the
    // full list to it.
    EXPECT_EQ(model->rowCount(), 1);
    typeKeys(search, QStringLiteral("zz"));
    // Text that is no number empties the field on Enter as well, so the next scan starts clean.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(search->text().isEmpty());
}

// The searched letters are marked inside the name as it is shaped whole:
// an Arabic word keeps its joining, the letters beside the mark stand where
// they stand unmarked.
TEST_F(ProductListScreenTest, TheSearchMarkLeavesAnArabicNameJoined)
{
    // The letters searched below stand inside the second word, with a joined letter on either
    // side, so a word cut at the mark would show in both neighbours.
    product(QStringLiteral("سكر ناعم"), 77);
    auto* list = open<Myprd>(ScreenId::Myprd);
    QTableView* view = list->view();
    // The index and its rectangle are looked up on each call, because the search reloads the model
    // in between and an index kept from before would be stale.
    const auto nameCell = [list, view] {
        const QModelIndex name = list->model()->index(0, list->model()->columnOf(Column::Name));
        return view->viewport()->grab(view->visualRect(name)).toImage();
    };
    // Has to be taken before the keys are typed, as it is the unmarked picture the marked one is
    // compared with.
    const QImage plain = nameCell();
    auto* search = list->findChild<BarcodeAwareTextField*>(QStringLiteral("productSearch"));
    typeKeys(search, QStringLiteral("اع"));
    // The row must still show the same name, otherwise the two pictures would be of different
    // texts.
    ASSERT_EQ(shownNames(list), QStringList{QStringLiteral("سكر ناعم")});
    const support::MarkBeside beside = support::compareBesideMark(nameCell(), plain);
    ASSERT_TRUE(beside.marked);
    // Guards the next check: with no ink beside the mark, zero differing pixels would pass without
    // proving anything.
    EXPECT_GT(beside.ink, 0) << "letters beside the mark";
    // The shading of the stroke that joins an unmarked letter to a marked
    // one may differ by a pixel; a word split at the mark redraws whole
    // letters in other forms (tens of pixels).
    EXPECT_LE(beside.differing, 2);
}

TEST_F(ProductListScreenTest, TapOnARowSetsPriceAndAddsStockWhileAnotherWorkstationSells)
{
    // The stock runs 7.5, then 6.5 after the other workstation's sale, then 8.75 once 2.25 is
    // added.
    const qint64 id = product(QStringLiteral("Tea"), 11, 7.5, 10);
    auto* list = open<Myprd>(ScreenId::Myprd);

    // Set at the end of the handler. Without it the test could go on to the database checks though
    // no dialog had opened.
    bool answered = false;
    // The handler has to be in place before the tap, since the dialog is opened and answered while
    // tapCell is still running. Its captures by reference are good for the same reason.
    support::onNextModal([&](QWidget* dialog) {
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("quickQuantity"));
        auto* price = dialog->findChild<QLineEdit*>(QStringLiteral("quickPrice"));
        // Once the dialog's window is active, its quantity has the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == quantity; }, 2000));
        // The quantity starts as a selected 0, so the first key replaces it and 2.25 does not
        // become 02.25.
        EXPECT_EQ(quantity->selectedText(), QStringLiteral("0"));
        EXPECT_EQ(price->text(), QStringLiteral("10.00"));
        typeKeys(quantity, QStringLiteral("2.25"));
        // Selected so that 12 replaces 10.00 and is not typed into it.
        price->selectAll();
        typeKeys(price, QStringLiteral("12"));
        // Sold on another workstation while the dialog is open.
        EXPECT_TRUE(SqlDb().execute(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - 1")).ok());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("quickSave")), Qt::LeftButton);
        answered = true;
    });
    tapCell(list, 0, Column::Name);
    ASSERT_TRUE(answered);

    const Row row = support::query(QStringLiteral("SELECT product_price, product_quantity FROM products2")).first();
    EXPECT_DOUBLE_EQ(row.real("product_price"), 12);
    // 7.5 - 1 + 2.25 = 8.75. Writing back the stock read when the dialog opened would give 9.75
    // and lose the sale.
    EXPECT_DOUBLE_EQ(row.real("product_quantity"), 8.75);
    const Rows journal = support::query(QStringLiteral("SELECT product_id, product_quantity, state FROM addtomagaza"));
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal.first().integer("product_id"), id);
    // The journal holds the amount added, 2.25, not the resulting stock.
    EXPECT_DOUBLE_EQ(journal.first().real("product_quantity"), 2.25);
    // State 0 marks stock added to an existing product; the opening stock written by the add form
    // has state 1.
    EXPECT_EQ(journal.first().integer("state"), 0);
    // The list was read again after the save.
    ProductTableModel* model = list->model();
    // The model shows the stock from the data file, with the other workstation's sale in it, not a
    // sum made from the row it had before.
    EXPECT_EQ(model->index(0, model->columnOf(Column::Quantity)).data().toString(), QStringLiteral("8.75"));
}

TEST_F(ProductListScreenTest, QuickDialogRefusesTextAndAUserWithoutTheRight)
{
    product(QStringLiteral("Tea"), 11, 7.5, 10);
    auto* list = open<Myprd>(ScreenId::Myprd);
    // The new user is logged in after the list has opened and has no right to edit until setRight
    // below, so the right is checked at the moment of saving.
    pos::iduser = support::addUser(QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("p"));

    support::onNextModal([&](QWidget* dialog) {
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("quickQuantity"));
        // A lone point is no quantity. It stays in the field through the first refusal and is what
        // the second save trips on.
        typeKeys(quantity, QStringLiteral("."));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("quickSave"));
        // Without the editing right the save shows the refusal and stays.
        QTest::mouseClick(save, Qt::LeftButton);
        // The click has returned while the refusal is showing, so the refusal can be looked up and
        // closed here. An absent one gives an empty name and fails the comparison without a null
        // access.
        QWidget* refusal = QApplication::activeModalWidget();
        EXPECT_EQ(refusal ? refusal->objectName() : QString(), QStringLiteral("notacces"));
        if (refusal)
            refusal->close();
        EXPECT_TRUE(dialog->isVisible());
        // Granted while the dialog is open: the next save sees it, so the dialog holds no copy of
        // the right from its opening.
        support::setRight(pos::salison33, true);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        // The right is there now, so the save gets as far as the quantity and reports it under the
        // field.
        EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("quickQuantityError"))->isHidden());
        // Ends the dialog, which the tap below is waiting for.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("quickCancel")), Qt::LeftButton);
    });
    // A tap on the price opens the same dialog as a tap on the name.
    tapCell(list, 0, Column::Price);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2")), 7.5);
    // Neither refused save left a journal row, just as the stock is still 7.5.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM addtomagaza")), 0);
}

TEST_F(ProductListScreenTest, RowIconsFavouriteFreezeDeleteAndEdit)
{
    // Row 0 of the list is this product and row 1 the other one; the taps below rely on that
    // order.
    const qint64 sold = product(QStringLiteral("sold"), 1);
    const qint64 other = product(QStringLiteral("other"), 2);
    // This document line is what makes the product count as sold and keeps it from being deleted.
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO saledprod (tab_id, product_id) VALUES (1, ?)"), {sold}).ok());
    auto* list = open<Myprd>(ScreenId::Myprd);
    ProductTableModel* model = list->model();

    tapCell(list, 0, Column::Favourite);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT isfav FROM products2 WHERE product_id = ?"), {sold}), 1);
    // The tooltip is read from the model after the tap, so the row in memory has changed along
    // with the data file.
    EXPECT_EQ(model->index(0, model->columnOf(Column::Favourite)).data(Qt::ToolTipRole).toString(), S::e32());
    tapCell(list, 0, Column::Freeze);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM products2 WHERE product_id = ?"), {sold}), 1);
    // State 1 takes the product out of the active count, from 2 to 1, while its row stays in the
    // list.
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("activeCount"))->text(),
              QStringLiteral(" عدد المنتجات         1"));

    // A sold product stays; one without document lines goes to the basket.
    tapCell(list, 0, Column::Delete);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(qobject_cast<QLabel*>(m_nav->findChild<QWidget*>(QStringLiteral("snackbar")))->text(),
              QStringLiteral("هذا المنتج مرتبط بفواتير لايمكن حذفه"));
    // Ticked first to show that deleting a product also takes it out of the selection.
    tapCell(list, 1, Column::Check);
    EXPECT_EQ(model->selected().size(), 1);
    tapCell(list, 1, Column::Delete);
    EXPECT_EQ(shownNames(list), QStringList({QStringLiteral("sold")}));
    EXPECT_TRUE(model->selected().isEmpty());
    // Deleting records the product in deletedprod.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM deletedprod WHERE product_id = ?"), {other}), 1);

    // Without the stock right, freezing is refused.
    pos::iduser = support::addUser(QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("p"));
    // Closes the refusal that the next tap brings up and counts it, so the wait below knows that
    // it was shown.
    support::ModalCloser closer(m_nav.get());
    tapCell(list, 0, Column::Freeze);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.closed() == 1; }, 5000));
    // Still frozen: a tap that had gone through would have set the state back.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM products2 WHERE product_id = ?"), {sold}), 1);

    // The edit form takes the list's place.
    support::setRight(pos::salison33, true);
    tapCell(list, 0, Column::Edit);
    // Pages that have left the navigator are deleted through posted events, which are carried out
    // here before the stack is examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The page at the bottom and the edit form. A form pushed on top of the list would make it 3.
    ASSERT_EQ(m_nav->depth(), 2);
    auto* edit = qobject_cast<Moderneditproducts*>(m_nav->top());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->productId(), sold);
}

TEST_F(ProductListScreenTest, BarcodesTypedSavedRefusedAndDeleted)
{
    // 111 is this product's own main code and 222 belongs to the other product; both are typed
    // below to be refused.
    const qint64 id = product(QStringLiteral("Milk"), 111);
    product(QStringLiteral("Tea"), 222);
    auto* screen = open<Multibarcode>(ScreenId::Multibarcode, id);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("heading"))->text(), QStringLiteral("Milk"));
    BarcodeAwareTextField* entry = screen->entry();
    // The entry has the focus from the start, so a scan lands in it without a tap.
    ASSERT_EQ(QApplication::focusWidget(), entry);

    // In turn: a letter that is dropped, leaving 333; the same code again; another product's code;
    // the product's own code.
    for (const char* code : {"3a33", "333", "222", "111"}) {
        typeKeys(entry, QString::fromLatin1(code));
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_TRUE(entry->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), entry);
    }
    // The repeated 333 is listed once. Codes already in use are still accepted here, as they are
    // checked against the data file when saving.
    EXPECT_EQ(screen->pendingBarcodes(), QList<qint64>({333, 222, 111}));
    // Twenty digits exceed the largest qint64, which has nineteen. The error shows and the text
    // stays for correction, unlike the codes above.
    typeKeys(entry, QStringLiteral("99999999999999999999"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("entryError"))->isHidden());
    EXPECT_EQ(entry->text().size(), 20);
    entry->clear();

    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("saveBarcodes")), Qt::LeftButton);
    // Only 333 was free. The refusal of the two others does not hold back its saving.
    EXPECT_EQ(screen->rejectedBarcodes(), QList<qint64>({222, 111}));
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("rejectedBox"))->isHidden());
    EXPECT_TRUE(screen->pendingBarcodes().isEmpty());
    // Rows replaced by the save are still children of the screen until their deferred deletion
    // runs, and the count by name would include them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The main code 111 and the new 333.
    EXPECT_EQ(screen->findChildren<QWidget*>(QStringLiteral("currentRow")).size(), 2);
    // The next key hides the refused codes.
    QTest::keyClick(entry, '4');
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("rejectedBox"))->isHidden());

    // The main code goes after a confirmation; the last one stays.
    support::onNextModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmYes")), Qt::LeftButton);
    });
    // The first button belongs to the main code, 111.
    QTest::mouseClick(screen->findChildren<QToolButton*>(QStringLiteral("deleteCode")).first(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The remaining code, 333, has moved up to be the product's main code, so the product does not
    // point at a deleted one.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT product_brc FROM products2 WHERE product_id = ?"), {id}), 333);
    const auto bins = screen->findChildren<QToolButton*>(QStringLiteral("deleteCode"));
    ASSERT_EQ(bins.size(), 1);
    // Would close and count any dialog the next tap opened. The count of 0 below shows that the
    // last code is kept without even a question.
    support::ModalCloser closer(m_nav.get());
    QTest::mouseClick(bins.first(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(closer.closed(), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE product_id = ?"), {id}), 1);
}

} // namespace
