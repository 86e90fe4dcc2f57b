// The views around the counter's cart, driven offscreen on a real data
// file: the totals bar in figures and in words as a table of carts, the
// optional columns, the search drop-down from the keyboard, the row's delete
// and the header's clear button, the quantity dialog with its pack question
// and stock alert, the price dialog, and the customers button's long press.
#include "ui/counter/shop.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/shell/languageswitch.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;

using CartViewsTest = ShopScreenFixture;

// The two lists run in parallel: the test loops over prices and reads the quantity at the same
// index, so quantities must be at least as long as prices or the read runs past its end.
struct TotalsCase {
    const char* name;
    int places;
    QList<double> prices;     // one product per price, 19 % tax on the first
    QList<double> quantities;
    double discount;          // on the first line, per piece
    QString figures;
    // Empty means that the box holding the words must be hidden.
    QString words;
};

// GoogleTest finds this overload by argument lookup and names the failing case with it, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

// The screen helpers come from the fixture, GetParam() from the second base; TEST_P needs both in
// one class.
class TotalsBarTest : public ShopScreenFixture, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(TotalsBarTest, ShowsTheTotalInFiguresAndInWords)
{
    const TotalsCase& c = GetParam();
    // Stored before open(), so that the screen is built with the case's number of decimals already
    // in the data file.
    support::query(QStringLiteral("UPDATE iadadat SET numpart = ?"), {c.places});
    const qint64 tax = support::addTaxRate(19);
    QList<qint64> ids;
    // The barcodes 100, 101 and so on keep the products apart. With no prices the loop makes
    // nothing and the cart stays empty.
    for (int i = 0; i < c.prices.size(); ++i)
        ids << product(QStringLiteral("منتج %1").arg(i), 100 + i, c.prices.at(i), i == 0 ? tax : 0);
    open();
    // Lines are added in product order, so the discount falls on the one taxed product.
    for (int i = 0; i < ids.size(); ++i)
        addLine(ids.at(i), c.quantities.at(i), i == 0 ? c.discount : 0);

    EXPECT_EQ(labelText(QStringLiteral("totalTax")), c.figures);
    const QWidget* box = m_shop->findChild<QWidget*>(QStringLiteral("totalsBox"));
    // isVisible() is true only when the parents are shown as well, so this check counts on open()
    // having shown the screen.
    EXPECT_EQ(box->isVisible(), !c.words.isEmpty());
    if (!c.words.isEmpty()) {
        EXPECT_EQ(labelText(QStringLiteral("totalWords")), c.words);
    }
}

// The discount comes off the taxed price, and the expected figure fits a tax rounded per piece: 19
// % of 10.99 is 2.0881, so 2.09; 13.08 less 0.5 is 12.58, and three of them make 37.74. Rounding
// only at the end would give 37.73. In severalLines just the 1000 is taxed: 1190 + 0.7 + 0.1 =
// 1190.80. In noDecimals 2.5 with its tax is close to 3, and the words follow the rounded figure.
INSTANTIATE_TEST_SUITE_P(
    Carts, TotalsBarTest,
    ::testing::Values(
        TotalsCase{"emptyShowsNoWords", 2, {}, {}, 0, QStringLiteral("0.00"), QString()},
        TotalsCase{"taxedWithDiscount", 2, {10.99}, {3}, 0.5, QStringLiteral("37.74"),
                   QStringLiteral("سبعة وثلاثون دينار و أربعة وسبعون سنتيم")},
        TotalsCase{"severalLines", 2, {1000, 0.7, 0.1}, {1, 1, 1}, 0, QStringLiteral("1,190.80"),
                   QStringLiteral("ألف ومائة وتسعون دينار و ثمانون سنتيم")},
        TotalsCase{"noDecimals", 0, {2.5}, {1}, 0, QStringLiteral("3"), QStringLiteral("ثلاثة دينار")},
        TotalsCase{"threeDecimals", 3, {1.0005}, {2}, 0, QStringLiteral("2.381"),
                   QStringLiteral("اثنان دينار و ثلاثمائة وواحد وثمانون سنتيم")}));

TEST_F(CartViewsTest, OtherLanguagesShowTheTotalAsMoneyText)
{
    // The same cart as the taxedWithDiscount case, so the total is again 37.74 and only its
    // wording can differ.
    const qint64 tax = support::addTaxRate(19);
    const qint64 id = product(QStringLiteral("سكر"), 12, 10.99, tax);
    open();
    addLine(id, 3, 0.5);
    // The switch comes after the line is in the cart, so the test also shows that rebuild() renews
    // the texts of a cart already on screen.
    languageswitch::apply(texts::Locale{QStringLiteral("en"), {}});
    m_shop->rebuild();
    EXPECT_EQ(labelText(QStringLiteral("totalWords")), QStringLiteral("37.74"));
    EXPECT_EQ(labelText(QStringLiteral("totalTaxLabel")), S::TotalTax());
}

TEST_F(CartViewsTest, UnitAndTaxColumnsFollowTheSettings)
{
    const qint64 tax = support::addTaxRate(19);
    const qint64 id = product(QStringLiteral("سكر"), 12, 100, tax);
    // Off comes first and on last, so the screen left after the loop has both columns shown for
    // the cell checks below. The switches are stored before open() in both passes.
    for (const bool on : {false, true}) {
        support::setShopSwitch(QStringLiteral("ison34"), on ? 1 : 0);
        support::setShopSwitch(QStringLiteral("ison33"), on ? 1 : 0);
        open();
        QTableView* view = cartView();
        EXPECT_EQ(view->isColumnHidden(Column::Unit), !on);
        EXPECT_EQ(view->isColumnHidden(Column::Tax), !on);
        // The price column keeps its share of what is left.
        EXPECT_GT(view->columnWidth(Column::Price), 0);
        EXPECT_EQ(view->columnWidth(Column::Action), CartTableModel::actionWidth);
    }
    addLine(id, 3, 5);
    // The cell holds the rate in percent, not the amount of tax.
    EXPECT_EQ(cell(0, Column::Tax), QStringLiteral("19.00"));
    // The price cell is net of the discount but without tax: 100 - 5 = 95.
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("95.00"));
    // Tax is taken on the full price and the discount afterwards: (100 + 19 - 5) x 3 = 342. Taxing
    // the discounted 95 would give 339.15.
    EXPECT_EQ(cell(0, Column::Total), QStringLiteral("342.00"));
    EXPECT_EQ(cartView()->model()->headerData(Column::Tax, Qt::Horizontal).toString(), S::Tax() + QStringLiteral("%"));
}

TEST_F(CartViewsTest, SearchDropDownWorksFromTheKeyboard)
{
    support::setShopSwitch(QStringLiteral("ison17"), 0);
    // Two names share the text searched for and the third does not, so a count of 2 proves that
    // the list is filtered.
    product(QStringLiteral("ab one"), 501, 5);
    product(QStringLiteral("ab two"), 502, 6);
    product(QStringLiteral("other"), 503, 7);
    open();
    QWidget* results = m_shop->findChild<QWidget*>(QStringLiteral("searchResults"));
    QTableView* table = m_shop->findChild<QTableView*>(QStringLiteral("searchResultsTable"));

    type(QStringLiteral("ab"));
    settleSearch();
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("اسم المنتج"));

    // Down twice, Enter: the second row goes into the cart.
    press(Qt::Key_Down);
    // The first Down moves to row 0 and the second to row 1, which is why the name is read from
    // row 1.
    press(Qt::Key_Down);
    // Read before Enter, while the list is still open. Taking the name from the table also spares
    // the test from assuming an order of the two hits.
    const QString chosen = table->model()->index(1, 0).data().toString();
    press(Qt::Key_Return);
    EXPECT_FALSE(results->isVisible());
    ASSERT_EQ(rows(), 1);
    // The first column of the drop-down ends the name with a space that the cart does not have.
    EXPECT_EQ(cell(0, Column::Product) + QStringLiteral(" "), chosen);
    EXPECT_TRUE(m_shop->findChild<QLineEdit*>(QStringLiteral("productSearch"))->text().isEmpty());

    // Escape closes it; wiping the text hides it without a search.
    type(QStringLiteral("ab"));
    settleSearch();
    ASSERT_TRUE(results->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(results->isVisible());
    type(QStringLiteral("o"));
    settleSearch();
    // Three presses empty the field even if it still holds "ab" from before Escape, making "abo";
    // a Backspace in an empty field changes nothing.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    settleSearch();
    EXPECT_FALSE(results->isVisible());

    // Keys typed after a row was moved to make the Enter a code lookup
    // again: the row moved to is not added, and the text that no product
    // carries stays in the field.
    type(QStringLiteral("ab"));
    settleSearch();
    press(Qt::Key_Down);
    scan(QStringLiteral("503"));
    // Code 503 belongs to a real product, so a lookup of the scanned digits alone would have added
    // a second row. The lookup takes the whole field, "ab503", and finds nothing.
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(m_shop->findChild<QLineEdit*>(QStringLiteral("productSearch"))->text(), QStringLiteral("ab503"));
    // Without this the next search would be typed behind "ab503".
    m_shop->findChild<QLineEdit*>(QStringLiteral("productSearch"))->clear();
    press(Qt::Key_Escape);

    // A tap on a row adds it too.
    type(QStringLiteral("other"));
    settleSearch();
    ASSERT_TRUE(results->isVisible());
    // An item view takes its mouse events on the viewport, and visualRect() gives coordinates of
    // that viewport, so the click must go there and not to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(1, Column::Product), QStringLiteral("other"));
}

TEST_F(CartViewsTest, DeleteButtonAndClearButtonEmptyTheCart)
{
    const qint64 a = product(QStringLiteral("أ"), 1, 1);
    const qint64 b = product(QStringLiteral("ب"), 2, 2);
    open();
    addLine(a, 1);
    addLine(b, 2);
    EXPECT_EQ(cartView()->model()->index(0, Column::Action).data(Qt::ToolTipRole).toString(), S::dellproduct());
    tapCell(0, Column::Action);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("ب"));
    // The second line moves up and is renumbered from 2 to 1.
    EXPECT_EQ(cell(0, Column::Position), QStringLiteral("1"));

    // The state is changed directly, so rebuild() is needed before the title shows it.
    m_shop->state().returnMode = true;
    m_shop->rebuild();
    EXPECT_EQ(labelText(QStringLiteral("counterTitle")), S::Facre());
    QHeaderView* header = cartView()->horizontalHeader();
    EXPECT_EQ(cartView()->model()->headerData(Column::Action, Qt::Horizontal, Qt::ToolTipRole).toString(), S::Clearlist());
    // The section's position is its left edge within the viewport; 10 pixels further lies inside
    // the section as long as it is wider than that.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(Column::Action) + 10, header->height() / 2));
    EXPECT_EQ(rows(), 0);
    // Clearing the cart ends return mode too, and the title follows without a rebuild() from the
    // test.
    EXPECT_FALSE(m_shop->state().returnMode);
    EXPECT_EQ(labelText(QStringLiteral("counterTitle")), S::sales());
}

TEST_F(CartViewsTest, QuantityDialogOpensPacksOrRaisesTheStockAlert)
{
    support::setShopSwitch(QStringLiteral("ison2"), 1);
    // The pack is made first because the piece refers to it by id. Stock is 2 packs of 6 and 3
    // loose pieces.
    const qint64 boxId = support::newProduct({.barcode = 900, .stock = 2, .unit = QStringLiteral("علبة"),
                                              .unitval = 6.0});
    const qint64 pieceId = support::newProduct({.barcode = 100, .stock = 3, .unit = QStringLiteral("قطعة"),
                                                .superunit = boxId});
    const qint64 single = product(QStringLiteral("وحيد"), 200, 5, 0, 2);
    open();
    addLine(pieceId, 1);
    addLine(single, 1);
    // Reads the data file, not the screen, to show that opening packs is really stored.
    const auto stockOf = [](qint64 id) {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    };

    // 10 pieces need two packs of 6: asked, Enter says OK.
    QString asked;
    // The handler is set before the tap because the dialog is answered while tapCell() is still
    // running. The inner one is set from inside it, after Enter, to answer the question that
    // follows.
    support::onNextModal([&](QWidget*) {
        type(QStringLiteral("10"));
        press(Qt::Key_Return);
        support::onNextModal([&](QWidget* question) {
            asked = qobject_cast<QMessageBox*>(question)->text();
            press(Qt::Key_Return);
        });
    });
    tapCell(0, Column::Quantity);
    // The question may come up only after tapCell() has returned, so its answer is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    // Of the 10 pieces 3 are in stock; the missing 7 take two packs, since one gives only 6.
    EXPECT_EQ(asked, S::LessQunt2() + QStringLiteral("2 X قطعة"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("10"));
    // The 3 pieces plus 2 x 6 make 15. The 10 in the cart are not taken off yet.
    EXPECT_DOUBLE_EQ(stockOf(pieceId), 15.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 0.0);

    // Above the stock of a product without packs: the alert, which Escape
    // closes; the line stays.
    QString alert;
    // This product has a stock of 2, so 3 is one too many.
    support::onNextModal([&](QWidget*) {
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
        support::onNextModal([&](QWidget* shown) {
            alert = support::allLabels(shown);
            press(Qt::Key_Escape);
        });
    });
    tapCell(1, Column::Quantity);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alert.isEmpty(); }, 5000));
    EXPECT_TRUE(alert.contains(QStringLiteral("الكمية المدخلة اكبر من المتوفرة")));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("1"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A text that is no quantity keeps the dialog open and says why under
    // the field; Escape leaves it.
    support::onNextModal([&](QWidget* dialog) {
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("quickEditError"));
        // "1e300" does parse as a number, so it gets the message about size and not the one about
        // an invalid quantity.
        for (const auto& [typed, why] : {std::pair{QStringLiteral("0"), S::quantityNotValid()},
                                         std::pair{QStringLiteral("abc"), S::quantityNotValid()},
                                         std::pair{QStringLiteral("1e300"), S::numberTooLarge()}}) {
            type(typed);
            press(Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(error->isVisible());
            EXPECT_EQ(error->text(), why) << typed.toStdString();
        }
        // The refused texts leave the dialog open, so it has to be closed here before the tap can
        // return.
        press(Qt::Key_Escape);
    });
    tapCell(1, Column::Quantity);
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("1"));
}

TEST_F(CartViewsTest, PriceDialogFollowsTheSettingAndTheCost)
{
    support::setShopSwitch(QStringLiteral("ison5"), 1);
    // With a cost of 8, the 5 typed first is below it and the 12.5 typed later is above it.
    const qint64 id = support::newProduct({.barcode = 12, .price = 20.0, .cost = 8});
    open();
    addLine(id, 1);

    QString title;
    support::onNextModal([&](QWidget* dialog) {
        title = dialog->findChild<QLabel*>(QStringLiteral("quickEditTitle"))->text();
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        // The below-cost alert follows; Escape closes it.
        support::onNextModal([&](QWidget* alert) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(alert)->text(), S::pricelesscost());
            press(Qt::Key_Escape);
        });
    });
    tapCell(0, Column::Price);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }, 5000));
    EXPECT_EQ(title, QStringLiteral("تعديل  السعر"));
    // The refused price leaves the line at its old 20.
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("20.00"));

    support::onNextModal([&](QWidget*) {
        type(QStringLiteral("12.5"));
        press(Qt::Key_Return);
    });
    tapCell(0, Column::Price);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("12.50"));

    // Below the cost may be allowed, below 0 never: the dialog stays with
    // its message and the line keeps its price.
    m_shop->state().allowBelowCost = true;
    QString refused;
    // The message is read before Escape, while the dialog that owns the label is still open.
    support::onNextModal([&](QWidget* dialog) {
        type(QStringLiteral("-3"));
        press(Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        refused = dialog->findChild<QLabel*>(QStringLiteral("quickEditError"))->text();
        press(Qt::Key_Escape);
    });
    tapCell(0, Column::Price);
    EXPECT_EQ(refused, S::priceNotValid());
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("12.50"));
}

TEST_F(CartViewsTest, LongPressOnCustomersDropsTheClientAndItsPrices)
{
    // Price 10 and third price 14 differ, so the cell tells which of them the line uses.
    const qint64 id = support::newProduct({.barcode = 12, .price = 10.0, .price3 = 14.0});
    open();
    EXPECT_FALSE(m_shop->findChild<QWidget*>(QStringLiteral("clientBox"))->isVisible());
    // Set before addLine(), so that the line is priced at 14 for mode 3 when it enters the cart.
    m_shop->state().priceMode = 3;
    m_shop->state().idamil = 4;
    m_shop->state().amilname = QStringLiteral("زبون");
    addLine(id, 1);
    EXPECT_TRUE(m_shop->findChild<QWidget*>(QStringLiteral("clientBox"))->isVisible());
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("14.00"));

    QWidget* customers = m_shop->findChild<QWidget*>(QStringLiteral("customers"));
    // Held until the long press has dropped the client.
    QTest::mousePress(customers, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_shop->state().idamil == 0; }, 5000));
    // Released only after the wait; a plain mouseClick() would let go at once and count as a tap.
    QTest::mouseRelease(customers, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(m_shop->findChild<QWidget*>(QStringLiteral("clientBox"))->isVisible());
    EXPECT_EQ(m_shop->state().idamil, 0);
    // The line already in the cart is priced again, from 14 back to 10.
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("10.00"));
}

} // namespace
