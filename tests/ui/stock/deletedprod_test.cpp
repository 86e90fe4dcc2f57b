// The deleted-products basket driven offscreen on a real data file: the
// search by number, barcode and name, the ticks, and each operation asked
// first, run behind its right and followed by the whole basket.
#include "stockscreens.h"

#include "base/texts/s.h"
#include "domain/catalogue/productrecord.h"
#include "ui/stock/baskettablemodel.h"
#include "ui/stock/deletedprod.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

using stocktest::StockScreenTest;
using Column = BasketTableModel::Column;

// Starts each test with four products in the basket and none in the live catalogue, so the
// expected counts are plain sums of what the test itself brings back or removes.
class BasketScreenTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        // Only Milk has a second barcode and a real unit. The unit is shown in brackets after the
        // name, while the single-space default leaves just a trailing space, as in "Tea ".
        m_milk = toBasket(QStringLiteral("Milk"), 111, QStringLiteral("علبة"), {222});
        m_tea = toBasket(QStringLiteral("Tea"), 333);
        m_powder = toBasket(QStringLiteral("milk powder"), 444);
        m_cola = toBasket(QStringLiteral("Cola 2L"), 555);
    }

    // Creates a live product, adds its extra barcodes straight to the table, then moves it with
    // the catalogue's own function, so the basket rows are made as the program makes them. The
    // extra barcodes must go in before the move to travel with the product. The returned id is the
    // number that the search and rowOf use.
    qint64 toBasket(const QString& name, qint64 barcode, const QString& unit = QStringLiteral(" "),
                    const QList<qint64>& extra = {})
    {
        const qint64 id = product(name, barcode, 3, unit);
        for (qint64 code : extra)
            support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, code});
        SqlDb db;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(catalogue::moveToDeletedBasket(db, id).ok());
        return id;
    }

    // Reads the names from the screen's model in row order, so a comparison checks the order as
    // well as the filter.
    static QStringList listed(Deletedprod* screen)
    {
        QStringList names;
        for (int r = 0; r < screen->model()->rowCount(); ++r)
            names << screen->model()->index(r, Column::Name).data().toString();
        return names;
    }

    // Clicks the middle of a cell with the mouse. The scroll comes first because visualRect is
    // relative to the viewport, and a cell out of view would give a point the click cannot reach.
    static void tapCell(Deletedprod* screen, int row, int column)
    {
        QTableView* view = screen->view();
        const QModelIndex index = screen->model()->index(row, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
    }

    // Finds the present row of a product, or -1 when it is not listed. Rows shift with each search
    // and operation, so look the row up right before tapping it.
    static int rowOf(Deletedprod* screen, qint64 productId)
    {
        for (int r = 0; r < screen->model()->rowCount(); ++r) {
            if (screen->model()->productIdAt(r) == productId)
                return r;
        }
        return -1;
    }

    // Answers the next confirmation with `answer`, keeping its title.
    void answer(const QString& button, QString* title = nullptr)
    {
        // Must be arranged before the tap that opens the dialog. The lambda runs after this
        // function has returned, so it copies the button text and the title pointer; the string
        // behind the pointer has to live until the dialog is answered.
        support::onNextModal([=](QWidget* dialog) {
            if (title)
                *title = dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text();
            support::clickButton(dialog, button);
        });
    }

    static qint64 liveCount() { return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")); }
    static qint64 basketCount() { return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM deletedprod")); }

    qint64 m_milk = 0, m_tea = 0, m_powder = 0, m_cola = 0;
};

TEST_F(BasketScreenTest, SearchFindsByNumberBarcodeAndNameAndEnterAddsNames)
{
    auto* screen = open<Deletedprod>(ScreenId::Deletedprod);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), screen->searchField());
    EXPECT_EQ(listed(screen), QStringList({"Milk [علبة]", "Tea ", "milk powder ", "Cola 2L "}));
    BasketTableModel* model = screen->model();
    EXPECT_EQ(model->headerData(Column::Name, Qt::Horizontal).toString(), S::product());
    EXPECT_EQ(model->headerData(Column::Barcode, Qt::Horizontal).toString(), S::Productbarcode());
    EXPECT_EQ(model->index(0, Column::Barcode).data().toString(), QStringLiteral("111"));
    EXPECT_EQ(model->index(0, Column::Price).data().toString(), QStringLiteral("10.00"));
    EXPECT_EQ(model->index(0, Column::Cost).data().toString(), QStringLiteral("5.00"));

    QLineEdit* search = screen->searchField();
    // 222 is Milk's extra barcode, not the 111 shown in its row, so the search covers all the
    // barcodes of a product and not just the main one.
    support::typeText(search, QStringLiteral("222"));
    EXPECT_EQ(listed(screen), QStringList({"Milk [علبة]"}));
    typeInto(search, QString::number(m_tea));
    // The number typed is Tea's product id. Milk's 222 contains the same digit but stays out, so a
    // barcode has to match as a whole.
    EXPECT_EQ(listed(screen), QStringList({"Tea "}));
    // Enter adds the names that hold the digits; the number's row stays.
    QTest::keyClick(search, Qt::Key_Return);
    // Tea is the second product made, so the digit typed is 2, and Cola 2L is the one name that
    // holds it.
    EXPECT_EQ(listed(screen), QStringList({"Tea ", "Cola 2L "}));
    // Text that is not a number searches the names at once, without Enter and without regard to
    // case.
    typeInto(search, QStringLiteral("MILK"));
    EXPECT_EQ(listed(screen), QStringList({"Milk [علبة]", "milk powder "}));
    typeInto(search, QStringLiteral("1.5"));
    EXPECT_TRUE(listed(screen).isEmpty());
    typeInto(search, QStringLiteral("999"));
    EXPECT_TRUE(listed(screen).isEmpty());
    search->clear();
    EXPECT_EQ(listed(screen).size(), 4);

    // The header box ticks every listed row; rows listed later start unticked.
    typeInto(search, QStringLiteral("Tea"));
    child<QCheckBox>(screen, "tickAll")->click();
    EXPECT_TRUE(model->isTicked(0));
    // The first tap clears the tick that the header box set and the second sets it again, so the
    // Enter below starts from a ticked row.
    tapCell(screen, 0, Column::Check);
    EXPECT_FALSE(model->isTicked(0));
    tapCell(screen, 0, Column::Check);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(listed(screen), QStringList({"Tea "}));
    EXPECT_TRUE(model->isTicked(0));
    search->clear();
    // Row 0 is Milk again, which was not listed when the header box was clicked. The box stays
    // checked all the same, so its state does not prove that every listed row is ticked.
    EXPECT_FALSE(model->isTicked(0));
    EXPECT_TRUE(child<QCheckBox>(screen, "tickAll")->isChecked());
}

TEST_F(BasketScreenTest, EachOperationAsksFirstAndTheWholeBasketIsListedAfter)
{
    auto* screen = open<Deletedprod>(ScreenId::Deletedprod);
    ASSERT_NE(screen, nullptr);
    typeInto(screen->searchField(), QStringLiteral("milk"));

    // "لا" changes nothing.
    answer(S::No());
    tapCell(screen, rowOf(screen, m_powder), Column::Restore);
    EXPECT_EQ(basketCount(), 4);

    QString title;
    answer(S::OK(), &title);
    tapCell(screen, rowOf(screen, m_powder), Column::Restore);
    EXPECT_EQ(title, QStringLiteral("استعادة المنتج "));
    EXPECT_EQ(basketCount(), 3);
    // The product must come back with its own name and barcode, not merely leave the basket.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE product_name = 'milk powder' "
                                                "AND product_brc = 444")),
              1);
    // The whole basket, while the field keeps its text.
    EXPECT_EQ(listed(screen), QStringList({"Milk [علبة]", "Tea ", "Cola 2L "}));
    EXPECT_EQ(screen->searchField()->text(), QStringLiteral("milk"));

    answer(S::OK(), &title);
    tapCell(screen, rowOf(screen, m_tea), Column::Delete);
    EXPECT_EQ(title, QStringLiteral("حذف المنتج نهائيا"));
    EXPECT_EQ(listed(screen), QStringList({"Milk [علبة]", "Cola 2L "}));
    // Deleting for good has to take the barcode rows too, or 333 would stay tied to a product that
    // no longer exists.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE product_id = ?"), {m_tea}), 0);

    // The header buttons act on the whole basket, whatever is listed.
    typeInto(screen->searchField(), QStringLiteral("Cola"));
    answer(S::OK(), &title);
    press(screen->restoreAllButton());
    EXPECT_EQ(title, QStringLiteral(" استعادة جميع المنتجات   "));
    EXPECT_EQ(basketCount(), 0);
    // Milk and Cola 2L come back although only Cola was listed, and join the milk powder restored
    // earlier: 2 + 1 = 3. Tea is gone for good.
    EXPECT_EQ(liveCount(), 3);
    EXPECT_TRUE(listed(screen).isEmpty());
    // An empty basket: the dialog only closes.
    answer(S::OK(), &title);
    press(screen->deleteAllButton());
    EXPECT_EQ(title, QStringLiteral("حذف الكل   "));
    EXPECT_EQ(liveCount(), 3);
}

TEST_F(BasketScreenTest, OperationsFollowTheirRights)
{
    auto* screen = open<Deletedprod>(ScreenId::Deletedprod);
    ASSERT_NE(screen, nullptr);
    // The user gets just the right that covers restoring; salison34, given further down, covers
    // removing. No answer is prepared for the refused taps, as they are turned away without a
    // confirmation.
    userWith({&pos::salison32});
    // Bringing back is allowed; removing for good is not.
    press(screen->deleteAllButton());
    EXPECT_TRUE(refused());
    tapCell(screen, 0, Column::Delete);
    EXPECT_TRUE(refused());
    EXPECT_EQ(basketCount(), 4);

    answer(S::OK());
    tapCell(screen, rowOf(screen, m_milk), Column::Restore);
    EXPECT_EQ(basketCount(), 3);
    // The join gives one row per barcode of the restored Milk, so 2 means that both 111 and 222
    // came back and point to its live row.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode b JOIN products2 p "
                                                "ON p.product_id = b.product_id WHERE p.product_name = 'Milk'")),
              2);

    // The rights are swapped while the screen stays open, so they have to be checked at each press
    // and not once at opening.
    support::setRight(pos::salison32, false);
    support::setRight(pos::salison34, true);
    press(screen->restoreAllButton());
    EXPECT_TRUE(refused());
    answer(S::OK());
    press(screen->deleteAllButton());
    EXPECT_EQ(basketCount(), 0);
    // The one live product is the Milk restored above; emptying the basket must not touch it.
    EXPECT_EQ(liveCount(), 1);
}

} // namespace
