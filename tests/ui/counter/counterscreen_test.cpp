// The parts of the counter screen around the cart, driven offscreen on a
// real data file: the totals bar in figures and in words, the optional
// columns, the search drop-down from the keyboard, the row's delete and the
// header's clear button, the price dialog, the customers button's long
// press, the header's date for a permitted user, the menu and its rights,
// the function keys and their settings, and leaving through the
// confirmation, which parks the cart.
#include "ui/counter/shop.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/parkedcarts.h"
#include "support/counterproducts.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "ui/counter/carttablemodel.h"
#include "ui/counter/countertoolrow.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;
using support::CounterProduct;

// Shared helpers for the tests below. Dialog answers are registered with onNextModal before the
// action that opens the dialog, because a modal dialog can hold up the call that opened it; a
// handler registered afterwards would come too late.
class CounterScreenTest : public ShopScreenFixture {
protected:
    void TearDown() override
    {
        // Some tests switch to English, and the language would outlast the test. The expected
        // texts are mostly Arabic, so the switch is undone here whether or not the test passed.
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
        ShopScreenFixture::TearDown();
    }

    // Stores a product and returns its id, the value addLine expects. The tax argument is the id
    // returned by addTaxRate, not a percentage; 0 means no tax.
    qint64 product(const QString& name, qint64 barcode, double price, qint64 tax = 0, double stock = 10)
    {
        CounterProduct p;
        p.name = name;
        p.barcode = barcode;
        p.price = price;
        p.tax = tax;
        p.stock = stock;
        return support::addCounterProduct(p);
    }

    // Puts a line in the counter's cart as an add path would.
    void addLine(qint64 id, double quantity, double discount = 0)
    {
        // readDataaa appends the product's line to cartLines, which is why the last line is then
        // the one to adjust.
        auto added = counter::readDataaa(m_db, m_shop->state(), id);
        // Both the call and the value it returns must be true before last() is used, since last()
        // needs a non-empty list. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_TRUE(added.ok() && added.value());
        m_shop->state().cartLines.last().quantity = quantity;
        m_shop->state().cartLines.last().rimis = discount;
        // The id list is kept in step with the cart lines by hand. The rebuild after it brings the
        // widgets up to date with a state that was changed directly.
        m_shop->state().cartProductIds.append(id);
        m_shop->rebuild();
    }

    // The message a key or a tap opens, answered by Enter; empty when none
    // opens within a short while.
    QString noteOf(const std::function<void()>& act)
    {
        // The handler writes to these two locals by reference, so it must not run after the
        // function has returned. That is why the wait at the end, 450, is longer than the 400
        // given to onNextModal.
        QString text;
        bool answered = false;
        support::onNextModal(
            [&](QWidget* dialog) {
                // A message box gives its exact text, so callers can compare it for equality. Any
                // other dialog gives the text of all its labels, so callers look for a part of it
                // with contains.
                if (auto* box = qobject_cast<QMessageBox*>(dialog))
                    text = box->text();
                else
                    text = support::allLabels(dialog);
                // The text is read first, because Enter may close the dialog.
                press(Qt::Key_Return);
                answered = true;
            },
            400);
        // The action may return only after the dialog has closed, or at once with the dialog still
        // to come. The wait covers both cases and ends early as soon as the handler has run.
        act();
        (void)QTest::qWaitFor([&] { return answered; }, 450);
        return text;
    }

    // Runs a key press through noteOf. An empty result means the key opened no dialog in that
    // time, so each such check takes the full wait.
    QString noteOfKey(Qt::Key key)
    {
        return noteOf([&] { press(key); });
    }

    // Opens the counter menu and leaves it open; the caller closes it. Several menus of this name
    // can exist under the screen, so the visible one is taken, and null is returned if none is
    // showing.
    QMenu* openMenu()
    {
        QTest::mouseClick(m_shop->findChild<QToolButton*>(QStringLiteral("counterMenuButton")), Qt::LeftButton);
        QMenu* menu = nullptr;
        for (QMenu* m : m_shop->findChildren<QMenu*>(QStringLiteral("counterMenu"))) {
            if (m->isVisible())
                menu = m;
        }
        return menu;
    }

    // Chooses a menu entry by the value stored in its action and returns the text of the dialog
    // that follows, or an empty string if there is none.
    QString menuEntry(int value)
    {
        QString text;
        bool answered = false;
        support::onNextModal(
            [&](QWidget* dialog) {
                text = qobject_cast<QMessageBox*>(dialog) ? qobject_cast<QMessageBox*>(dialog)->text()
                                                          : support::allLabels(dialog);
                const auto buttons = dialog->findChildren<QPushButton*>();
                // Clicking the first button found closes both the plain message and the refusal
                // dialog, without knowing which of the two came up.
                if (!buttons.isEmpty())
                    buttons.first()->click();
                answered = true;
            },
            400);
        QMenu* menu = openMenu();
        // EXPECT is used here because gtest's ASSERT macros can only be used in functions that
        // return void.
        EXPECT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            // The match is on the value, not the position: the entries stand in the order 0, 2, 1,
            // 3, 4, so value 2 is the second entry.
            if (a->data().toInt() == value)
                chosen = a;
        }
        EXPECT_NE(chosen, nullptr);
        // The menu is closed before the action is triggered, so that its popup is not still open
        // when the dialog appears.
        menu->close();
        if (chosen)
            chosen->trigger();
        (void)QTest::qWaitFor([&] { return answered; }, 450);
        return text;
    }

    // Makes the current user number 5, of type 0, with the lock on, and sets one right to flagOn.
    // The lock matters: with it off, the menu test expects every entry to pass. The flag is a
    // reference to the pos variable itself, so a test can later flip just that right and keep the
    // user.
    static void userWithout(bool flagOn, bool& flag)
    {
        pos::islock = true;
        pos::iduser = 5;
        pos::typeuser = 0;
        flag = flagOn;
    }
};

// One cart with the total expected for it. Prices and quantities are read by the same index, so
// both lists need the same length. Empty words mean that the box with the words is hidden.
struct TotalsCase {
    const char* name;
    // Written to numpart; it sets the decimal places of the total, so 0 gives "3" and 3 gives
    // "2.381".
    int places;
    QList<double> prices;     // one product per price, 19 % tax on the first
    QList<double> quantities;
    double discount;          // on the first line, per piece
    QString figures;
    QString words;
};

// gtest finds this overload through the type's namespace and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

// Adds GetParam to the ordinary fixture, so the helpers above work unchanged in the parameterized
// test.
class TotalsBarTest : public CounterScreenTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(TotalsBarTest, ShowsTheTotalInFiguresAndInWords)
{
    const TotalsCase& c = GetParam();
    // The decimal places, the tax rate and the products are stored before open, so the screen
    // starts with them already in place.
    support::query(QStringLiteral("UPDATE iadadat SET numpart = ?"), {c.places});
    const qint64 tax = support::addTaxRate(19);
    QList<qint64> ids;
    for (int i = 0; i < c.prices.size(); ++i)
        ids << product(QStringLiteral("منتج %1").arg(i), 100 + i, c.prices.at(i), i == 0 ? tax : 0);
    // The screen must be open before addLine, which works on m_shop.
    open();
    for (int i = 0; i < ids.size(); ++i)
        addLine(ids.at(i), c.quantities.at(i), i == 0 ? c.discount : 0);

    EXPECT_EQ(labelText(QStringLiteral("totalTax")), c.figures);
    const QWidget* box = m_shop->findChild<QWidget*>(QStringLiteral("totalsBox"));
    // The empty cart still shows 0.00 in figures; only the box with the words disappears.
    EXPECT_EQ(box->isVisible(), !c.words.isEmpty());
    if (!c.words.isEmpty()) {
        EXPECT_EQ(labelText(QStringLiteral("totalWords")), c.words);
    }
}

// The figures fit a tax worked out per piece on the price before discount and then rounded. For
// 10.99 at 19 % the tax is 2.0881, rounded to 2.09; 10.99 + 2.09 - 0.5 = 12.58, and three pieces
// make 37.74. In the last case the tax on 1.0005 is 0.190095, rounded to 0.19; 1.1905 twice is
// 2.381. Rounding the taxed price instead would give 1.191 twice, 2.382.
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

TEST_F(CounterScreenTest, OtherLanguagesShowTheTotalAsMoneyText)
{
    const qint64 tax = support::addTaxRate(19);
    const qint64 id = product(QStringLiteral("سكر"), 12, 10.99, tax);
    open();
    addLine(id, 3, 0.5);
    // The language is switched while the screen is open, so the rebuild is needed to fill the
    // labels again. The words label then holds plain figures, the same 37.74 as the Arabic case
    // with this cart.
    languageswitch::apply(texts::Locale{QStringLiteral("en"), {}});
    m_shop->rebuild();
    EXPECT_EQ(labelText(QStringLiteral("totalWords")), QStringLiteral("37.74"));
    EXPECT_EQ(labelText(QStringLiteral("totalTaxLabel")), S::TotalTax());
}

TEST_F(CounterScreenTest, UnitAndTaxColumnsFollowTheSettings)
{
    const qint64 tax = support::addTaxRate(19);
    const qint64 id = product(QStringLiteral("سكر"), 12, 100, tax);
    // The order matters: the last pass leaves both columns switched on, and the cell checks after
    // the loop use that screen.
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
    // The price column shows the price less discount, 100 - 5 = 95, but the tax is taken on the
    // full 100. One piece costs 100 + 19 - 5 = 114 and three cost 342; taxing the discounted 95
    // would give 339.15.
    addLine(id, 3, 5);
    EXPECT_EQ(cell(0, Column::Tax), QStringLiteral("19.00"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("95.00"));
    EXPECT_EQ(cell(0, Column::Total), QStringLiteral("342.00"));
    EXPECT_EQ(cartView()->model()->headerData(Column::Tax, Qt::Horizontal).toString(), S::Tax() + QStringLiteral("%"));
}

TEST_F(CounterScreenTest, SearchDropDownWorksFromTheKeyboard)
{
    support::setShopSwitch(QStringLiteral("ison17"), 0);
    product(QStringLiteral("ab one"), 501, 5);
    product(QStringLiteral("ab two"), 502, 6);
    product(QStringLiteral("other"), 503, 7);
    open();
    QWidget* results = m_shop->findChild<QWidget*>(QStringLiteral("searchResults"));
    QTableView* table = m_shop->findChild<QTableView*>(QStringLiteral("searchResultsTable"));

    type(QStringLiteral("ab"));
    // The results do not appear at once after typing; the wait gives the search time to run.
    QTest::qWait(250);
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("اسم المنتج"));

    // Down twice, Enter: the second row goes into the cart.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // The first Down selects row 0 and the second row 1. The text is read before Enter, which
    // hides the list and empties the search field.
    const QString chosen = table->model()->index(1, 0).data().toString();
    press(Qt::Key_Return);
    EXPECT_FALSE(results->isVisible());
    ASSERT_EQ(rows(), 1);
    // The list shows the name with one space after it, which the cart line does not have.
    EXPECT_EQ(cell(0, Column::Product) + QStringLiteral(" "), chosen);
    EXPECT_TRUE(m_shop->findChild<QLineEdit*>(QStringLiteral("productSearch"))->text().isEmpty());

    // Escape closes it; wiping the text hides it without a search.
    type(QStringLiteral("ab"));
    QTest::qWait(250);
    ASSERT_TRUE(results->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(results->isVisible());
    // Escape closes the list but leaves "ab" in the field, so this makes "abo", and three
    // Backspaces are needed to empty it.
    type(QStringLiteral("o"));
    QTest::qWait(250);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    QTest::qWait(250);
    EXPECT_FALSE(results->isVisible());

    // A tap on a row adds it too.
    type(QStringLiteral("other"));
    QTest::qWait(250);
    ASSERT_TRUE(results->isVisible());
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // table itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(1, Column::Product), QStringLiteral("other"));
}

TEST_F(CounterScreenTest, DeleteButtonAndClearButtonEmptyTheCart)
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
    // The remaining line moves up and is numbered 1 again, so the position follows the row and is
    // not fixed when the line is added.
    EXPECT_EQ(cell(0, Column::Position), QStringLiteral("1"));

    // The mode is set directly in the state, so the title changes only with the rebuild.
    m_shop->state().returnMode = true;
    m_shop->rebuild();
    EXPECT_EQ(labelText(QStringLiteral("counterTitle")), S::Facre());
    QHeaderView* header = cartView()->horizontalHeader();
    EXPECT_EQ(cartView()->model()->headerData(Column::Action, Qt::Horizontal, Qt::ToolTipRole).toString(), S::Clearlist());
    // The header's clear button is the section of the action column. The click lands 10 pixels
    // inside that section, in the coordinates of the header's viewport.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(Column::Action) + 10, header->height() / 2));
    EXPECT_EQ(rows(), 0);
    // Clearing ends return mode as well as removing the lines, so the next cart starts as a normal
    // sale.
    EXPECT_FALSE(m_shop->state().returnMode);
    EXPECT_EQ(labelText(QStringLiteral("counterTitle")), S::sales());
}

TEST_F(CounterScreenTest, PriceDialogFollowsTheSettingAndTheCost)
{
    support::setShopSwitch(QStringLiteral("ison5"), 1);
    CounterProduct p;
    p.barcode = 12;
    p.price = 20.0;
    // With a cost of 8, the first price typed, 5, is below cost and is refused, while 12.5 is
    // accepted.
    p.cost = 8;
    const qint64 id = support::addCounterProduct(p);
    open();
    addLine(id, 1);

    QString title;
    support::onNextModal([&](QWidget* dialog) {
        title = dialog->findChild<QLabel*>(QStringLiteral("quickEditTitle"))->text();
        type(QStringLiteral("5"));
        // This handler is registered inside the first one so that it meets the alert and not the
        // price dialog, which is already open.
        press(Qt::Key_Return);
        // The below-cost alert follows; Escape closes it.
        support::onNextModal([&](QWidget* alert) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(alert)->text(), S::pricelesscost());
            press(Qt::Key_Escape);
        });
    });
    tapCell(0, Column::Price);
    QTest::qWait(50);
    EXPECT_EQ(title, QStringLiteral("تعديل  السعر"));
    // The refused price leaves the line at its old 20.00.
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("20.00"));

    support::onNextModal([&](QWidget*) {
        // The digits are typed without clearing the field first, so the test also relies on the
        // dialog not adding them to the old price.
        type(QStringLiteral("12.5"));
        press(Qt::Key_Return);
    });
    tapCell(0, Column::Price);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("12.50"));
}

TEST_F(CounterScreenTest, LongPressOnCustomersDropsTheClientAndItsPrices)
{
    CounterProduct p;
    p.barcode = 12;
    p.price = 10.0;
    p.price3 = 14.0;
    const qint64 id = support::addCounterProduct(p);
    open();
    EXPECT_FALSE(m_shop->findChild<QWidget*>(QStringLiteral("clientBox"))->isVisible());
    // The mode and the client are set before the line is added, so the line takes price3, 14.00,
    // and the rebuild in addLine shows the client box.
    m_shop->state().priceMode = 3;
    m_shop->state().idamil = 4;
    m_shop->state().amilname = QStringLiteral("زبون");
    addLine(id, 1);
    EXPECT_TRUE(m_shop->findChild<QWidget*>(QStringLiteral("clientBox"))->isVisible());
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("14.00"));

    QWidget* customers = m_shop->findChild<QWidget*>(QStringLiteral("customers"));
    QTest::mousePress(customers, Qt::LeftButton);
    // The button is held down long enough to count as a long press.
    QTest::qWait(700);
    QTest::mouseRelease(customers, Qt::LeftButton);
    // The release must not count as an ordinary tap as well, so no dialog may be open here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(m_shop->findChild<QWidget*>(QStringLiteral("clientBox"))->isVisible());
    EXPECT_EQ(m_shop->state().idamil, 0);
    // The line already in the cart goes back from 14.00 to 10.00; dropping the client reprices
    // existing lines, not only later ones.
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("10.00"));
}

TEST_F(CounterScreenTest, SaleDateChangesOnlyForAPermittedUserAndTheSetting)
{
    open();
    auto* date = m_shop->findChild<QPushButton*>(QStringLiteral("dateText"));
    ASSERT_NE(date, nullptr);

    // A user without the date right is refused, even with the setting off.
    userWithout(false, pos::salison5);
    QString refused;
    // The screen opens with the setting off, so getting the refusal here shows that the right is
    // tested before the setting.
    support::onNextModal([&](QWidget* dialog) {
        refused = dialog->objectName();
        press(Qt::Key_Escape);
    });
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(refused, QStringLiteral("notacces"));

    // With the right but the setting off, nothing at all.
    pos::salison5 = true;
    EXPECT_TRUE(noteOf([&] { QTest::mouseClick(date, Qt::LeftButton); }).isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // No rebuild follows, so the click has to read the setting at the moment it is made.
    m_shop->state().allowDateChange = true;
    // Only the date text answers: not the box around it, nor its label.
    QWidget* dateBox = m_shop->findChild<QWidget*>(QStringLiteral("dateBox"));
    EXPECT_TRUE(noteOf([&] { QTest::mouseClick(dateBox, Qt::LeftButton, {}, QPoint(4, dateBox->height() / 2)); })
                    .isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Enter on a day makes it the sale date at once, with two digits for day
    // and month; the close cross keeps it.
    support::onNextModal([&](QWidget* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        // Selecting the day only moves the mark. The checks after Enter run while the calendar is
        // still open, which shows that the date does not wait for the dialog to close.
        calendar->setSelectedDate(QDate(2025, 3, 7));
        press(Qt::Key_Return);
        EXPECT_EQ(Shop::dateStr(), QStringLiteral("2025-03-07"));
        EXPECT_EQ(date->text(), QStringLiteral("2025-03-07"));
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("closeCalendar")), Qt::LeftButton);
    });
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(Shop::dateStr(), QStringLiteral("2025-03-07"));

    // Cancel puts today back.
    support::onNextModal([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("todayDate")), Qt::LeftButton);
    });
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(Shop::dateStr(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(CounterScreenTest, MenuDispatchesOnTheEntryValueWithTheReturnRight)
{
    open();
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QList<int> values;
    for (QAction* a : menu->actions())
        values << a->data().toInt();
    // The displayed order differs from the values, so code that used the position as the value
    // would mix up entries 1 and 2.
    EXPECT_EQ(values, (QList<int>{0, 2, 1, 3, 4}));
    EXPECT_EQ(menu->actions().at(1)->text(), S::Returnproducts() + QStringLiteral(" / ") + S::salesbill());
    menu->close();

    // With the lock off every entry passes its test.
    for (int value : {0, 1, 2, 3, 4})
        EXPECT_EQ(menuEntry(value), S::notAvailableYet()) << value;

    // Without the return right, returns and cancelled returns are refused.
    userWithout(false, pos::salison8);
    EXPECT_TRUE(menuEntry(2).contains(S::Notacess()));
    EXPECT_TRUE(menuEntry(4).contains(S::Notacess()));
    EXPECT_EQ(menuEntry(1), S::notAvailableYet());
    // Only the right changes; the lock and the user stay as they were, so the different answer
    // comes from this flag alone.
    pos::salison8 = true;
    EXPECT_EQ(menuEntry(2), S::notAvailableYet());

    // The cancel-return entry stays Arabic in every language.
    languageswitch::apply(texts::Locale{QStringLiteral("en"), {}});
    // The menu is opened anew after the switch, so that its texts are those of the new language.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(4)->text(), QStringLiteral("إلغاء فاتورة مرتجع"));
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("reprint the bill"));
    menu->close();
}

TEST_F(CounterScreenTest, FunctionKeysFollowTheirSettings)
{
    // Without fast sale F1 and F2 do nothing at all, keys or buttons.
    support::setShopSwitch(QStringLiteral("ison14"), 0);
    open();
    EXPECT_TRUE(noteOfKey(Qt::Key_F1).isEmpty());
    EXPECT_TRUE(noteOfKey(Qt::Key_F2).isEmpty());
    EXPECT_TRUE(noteOf([&] {
        QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("functionKey1")), Qt::LeftButton);
    }).isEmpty());
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        EXPECT_EQ(noteOfKey(key), S::notAvailableYet()) << key;
    // The Pay key and its button with an empty cart: the empty-cart message.
    EXPECT_TRUE(noteOfKey(Qt::Key_F7).contains(S::Emptycart()));
    EXPECT_TRUE(noteOf([&] {
        QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("functionKey7")), Qt::LeftButton);
    }).contains(S::Emptycart()));

    // With fast sale, F1 on an empty cart says so, and is ready again after.
    support::setShopSwitch(QStringLiteral("ison14"), 1);
    // The screen is opened again after the setting changes, as the first one was opened with fast
    // sale off.
    open();
    EXPECT_TRUE(noteOfKey(Qt::Key_F1).contains(S::Emptycart()));
    EXPECT_TRUE(noteOfKey(Qt::Key_F1).contains(S::Emptycart()));
}

TEST_F(CounterScreenTest, ParkedCartsPictureAndFavouritesButtonFollowTheState)
{
    open();
    QWidget* f6 = m_shop->findChild<QWidget*>(QStringLiteral("functionKey6"));
    EXPECT_EQ(f6->property("picture").toString(), QStringLiteral("img/1.png"));
    m_shop->state().basketSlot = 4;
    m_shop->rebuild();
    EXPECT_EQ(f6->property("picture").toString(), QStringLiteral("img/4.png"));
    EXPECT_EQ(CounterToolRow::slotPicture(3), QStringLiteral("img/3.png"));
    // Slot 0 shares the picture of slot 4, while slots 3 and 4 use the picture of their own
    // number.
    EXPECT_EQ(CounterToolRow::slotPicture(0), QStringLiteral("img/4.png"));
    EXPECT_EQ(f6->toolTip(), QStringLiteral("سلات البيع"));
    // With the setting off the button is not created at all, rather than created and hidden.
    EXPECT_EQ(m_shop->findChild<QWidget*>(QStringLiteral("favouritesButton")), nullptr);

    support::setShopSwitch(QStringLiteral("ison35"), 1);
    open();
    QWidget* favourites = m_shop->findChild<QWidget*>(QStringLiteral("favouritesButton"));
    ASSERT_NE(favourites, nullptr);
    EXPECT_TRUE(favourites->isVisible());
}

TEST_F(CounterScreenTest, LeavingThroughTheConfirmationParksTheCart)
{
    const qint64 id = product(QStringLiteral("سكر"), 12, 10);
    Navigator nav;
    nav.push(new QLabel(QStringLiteral("home")));
    // A QPointer becomes null when its object is destroyed, which lets the test check at the end
    // that leaving really deleted the screen.
    QPointer<Shop> shop = qobject_cast<Shop*>(screens::make(ScreenId::Shop, {}));
    nav.push(shop);
    nav.resize(1366, 768);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    shop->state().basketSlot = 3;
    // addLine works on the fixture's m_shop, so the cart of this separate screen is filled
    // directly.
    ASSERT_TRUE(counter::readDataaa(m_db, shop->state(), id).ok());
    shop->rebuild();
    auto* back = shop->findChild<QToolButton*>(QStringLiteral("back"));

    // Stay: nothing is stored; the function keys are dead under the dialog.
    support::onNextModal([&](QWidget* dialog) {
        {
            // The inner block ends the closer before the Stay button is clicked, so it watches
            // only for a dialog that F6 might open over this one.
            support::ModalCloser over(dialog);
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F6);
            QTest::qWait(100);
            EXPECT_EQ(over.closed(), 0);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("البقاء")));
    });
    QTest::mouseClick(back, Qt::LeftButton);
    // Checked under slot 3, the slot set above, so an empty list means that staying stored nothing
    // there.
    EXPECT_TRUE(pos::loadList(counter::parkedCartKey(3)).value().isEmpty());
    EXPECT_EQ(nav.top(), shop.data());

    // A back request of the navigator asks the same.
    support::onNextModal([&](QWidget* dialog) { EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("البقاء"))); });
    // False means the pop was refused; the depth of 2 confirms that both pages are still there.
    EXPECT_FALSE(nav.maybePop());
    EXPECT_EQ(nav.depth(), 2);

    // Leave: the cart goes under its slot and a fresh home screen is alone.
    support::onNextModal([&](QWidget* dialog) { EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("مغادرة"))); });
    QTest::mouseClick(back, Qt::LeftButton);
    // Objects released with deleteLater are destroyed only when the event loop handles it. Sending
    // these events now makes the null check that follows reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shop.isNull());
    // The depth drops to 1, not just back to the label pushed at the start: the whole stack was
    // replaced by the new home screen.
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_EQ(nav.top()->objectName(), QStringLiteral("ModernHomeScreen"));
    const auto parked = pos::loadList(counter::parkedCartKey(3));
    ASSERT_TRUE(parked.ok());
    ASSERT_EQ(parked.value().size(), 1);
    EXPECT_EQ(parked.value().first().value(QStringLiteral("product_id")).toLongLong(), id);
}

} // namespace
