// What the counter reads when it opens, on a real data file: the settings
// row with every switch it obeys, the workstation's preferences with their
// defaults, the next invoice number, a saved invoice opened for editing, and
// the three resets around a posting.
#include "domain/counter/counterstartup.h"
#include "domain/counter/resets.h"
#include "domain/counter/shopstate.h"

#include "base/prefs.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::ShopState;

// The fixed moment handed to initState in place of the clock. A new counter is expected on
// 2024-05-17 at 09:04:05, and the one-digit hour, minute and second show that the texts are padded
// with zeros.
const QDateTime openedAt(QDate(2024, 5, 17), QTime(9, 4, 5));

// Works on m_db from the base fixture. The preferences are kept apart from the data file's tables,
// so SetUp clears them separately.
class CounterStartupTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        // A test here stores several of these keys, and a value left behind would stand in for the
        // default that another test expects. A preference newly used in this fixture belongs in
        // this list too.
        for (const char* key : {"papercount", "papertype", "bool6", "offset_dx", "offset_dy", "container_width",
                                "container_height", "cross_axis_count"})
            prefs::remove(QString::fromLatin1(key));
    }

    // Opens a counter that is expected to open without trouble. Each failure that initState
    // collected becomes a test failure with its detail text, yet the start is still returned, so
    // the checks after it run as well. A factId of 0 asks for a new counter, any other id for that
    // saved invoice.
    counter::CounterStart open(ShopState& state, qint64 factId = 0)
    {
        counter::CounterStart start = counter::initState(m_db, state, factId, openedAt);
        for (const Failure& f : start.failures)
            ADD_FAILURE() << f.detail.toStdString();
        return start;
    }

    // Writes an invoice straight into the table and returns its id. Type 4 and total 30 are fixed
    // here and come back in the edit snapshot checked below. State 0 is an invoice that can be
    // edited, 1 and 2 are ones that cannot. The function is static, so it opens its own SqlDb
    // instead of using m_db.
    static qint64 addInvoice(int state, qint64 client, const QString& date)
    {
        SqlDb db;
        return db
            .insertData(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, state, tax, amil_id, "
                                       "date, time) VALUES (4, 30, 10, 20, 0, ?, 0, ?, ?, '11:00:00')"),
                        {state, client, date})
            .value();
    }
};

TEST_F(CounterStartupTest, NewCounterOnANewFileStartsFromTheDefaults)
{
    // Columns set to 0 by hand, so that the zeros expected from ison15 and ison17 do not depend on
    // what a new file holds. The columns ison2 and ison24 are left alone: their false below is the
    // new file's own value.
    support::query(QStringLiteral("UPDATE iadadat SET ison3 = 0, ison5 = 0, ison11 = 0, ison12 = 0, ison14 = 0, "
                                  "ison15 = 0, ison17 = 0"));
    ShopState state;
    const counter::CounterStart start = open(state);

    // With no invoice saved the next number is 1. The later tests show the rule: one more than the
    // newest invoice.
    EXPECT_EQ(state.factNumber, 1);
    // The date comes back in the returned start, while the hour is written into the state.
    EXPECT_EQ(start.dateStr, QStringLiteral("2024-05-17"));
    EXPECT_EQ(state.hour, QStringLiteral("09:04:05"));
    EXPECT_FALSE(state.editMode);
    EXPECT_TRUE(state.cartLines.isEmpty());
    EXPECT_EQ(state.idamil, 0);
    EXPECT_TRUE(state.amilname.isEmpty());
    EXPECT_EQ(state.priceMode, 0);
    EXPECT_EQ(state.payType, 1);
    EXPECT_EQ(state.paperCount, 1);
    EXPECT_EQ(state.paperType, 1);
    EXPECT_FALSE(state.printAfterFastSale);
    // No preference is stored at this point, so the paper, printing and panel values are the
    // built-in defaults.
    EXPECT_EQ(state.panelLayout.panelOffset, QPointF(100, 350));
    EXPECT_DOUBLE_EQ(state.panelLayout.panelWidthFactor, 0.62);
    EXPECT_DOUBLE_EQ(state.panelLayout.panelHeightFactor, 0.46);
    EXPECT_EQ(state.panelLayout.gridColumns, 8);
    EXPECT_FALSE(state.blockOutOfStock);
    EXPECT_FALSE(state.duplicateLines);
    EXPECT_EQ(state.verticalList, 0);
    EXPECT_EQ(state.soundsOn, 0);
    // The entry for all categories is there even without a single product, and it comes first.
    ASSERT_EQ(state.categoryRows.size(), 1);
    EXPECT_EQ(state.categoryRows.first().value(QStringLiteral("classname")).toString(), counter::allCategories);
}

// Turns on one column per round and checks all the fields each time. A field that reads a
// neighbour's column then fails twice: it is off in its own round and on in the other.
TEST_F(CounterStartupTest, EverySwitchComesFromItsColumn)
{
    // The pointer to member lets one loop read a different flag of the state for each column.
    struct Case {
        const char* column;
        bool ShopState::*field;
    };
    const Case cases[] = {
        {"ison2", &ShopState::blockOutOfStock},    {"ison3", &ShopState::allowCredit},
        {"ison4", &ShopState::allowQuote},         {"ison5", &ShopState::allowPriceChange},
        {"ison6", &ShopState::showCost},           {"ison7", &ShopState::allowBelowCost},
        {"ison8", &ShopState::allowDateChange},    {"ison11", &ShopState::allowSurplusToBalance},
        {"ison13", &ShopState::inStockOnly},       {"ison14", &ShopState::allowFastSale},
        {"ison19", &ShopState::showImages},        {"ison24", &ShopState::duplicateLines},
        {"ison26", &ShopState::payAllDefault},     {"ison33", &ShopState::showTaxColumn},
        {"ison34", &ShopState::showUnitColumn},    {"ison35", &ShopState::showFavourites},
    };
    for (const Case& on : cases) {
        SCOPED_TRACE(on.column);
        // The whole set is written in each round, which also turns off the column of the round
        // before.
        for (const Case& c : cases)
            support::setShopSwitch(QString::fromLatin1(c.column), c.column == on.column ? 1 : 0);
        // A fresh state per round, so a flag cannot stay true from the previous opening.
        ShopState state;
        open(state);
        // Both pointers come out of the same array, so comparing the addresses is enough to tell
        // whether this is the column switched on.
        for (const Case& c : cases)
            EXPECT_EQ(state.*c.field, c.column == on.column) << c.column;
    }
    // A value other than 1 is off, except for the two kept as read.
    support::setShopSwitch(QStringLiteral("ison2"), 2);
    support::setShopSwitch(QStringLiteral("ison15"), 2);
    support::setShopSwitch(QStringLiteral("ison17"), 3);
    ShopState state;
    open(state);
    EXPECT_FALSE(state.blockOutOfStock);
    EXPECT_EQ(state.verticalList, 2);
    EXPECT_EQ(state.soundsOn, 3);
}

TEST_F(CounterStartupTest, IdentityWordsTaxesPreferencesAndCashBox)
{
    // The two NULL columns are read differently: a missing address gives an empty text, a missing
    // sub-unit word leaves the word the state started with.
    support::query(QStringLiteral("UPDATE iadadat SET numpart = 3, Storename = 'متجر النور', phone = '0550', "
                                  "address = NULL, store_image = 'bG9nbw==', omla = 'درهم', omlapart = NULL"));
    // The row with total_id 1 is the cash box that the state shows as totaldrahm.
    support::query(QStringLiteral("UPDATE money SET total = 125.5 WHERE total_id = 1"));
    const qint64 rate = support::addTaxRate(19);
    support::Product p;
    p.barcode = 1;
    support::newProduct(p);
    // No WHERE is needed, as the file holds one product. Its category becomes the second row,
    // after the entry for all.
    support::query(QStringLiteral("UPDATE products2 SET classname = 'مشروبات'"));
    prefs::setInteger(QStringLiteral("papercount"), 3);
    prefs::setInteger(QStringLiteral("papertype"), 2);
    prefs::setBoolean(QStringLiteral("bool6"), true);
    // The vertical offset is left unset on purpose of the check below: each key falls back by
    // itself, so 12.5 stands beside the default 350.
    prefs::setReal(QStringLiteral("offset_dx"), 12.5);
    prefs::setReal(QStringLiteral("container_height"), 0.95);
    prefs::setInteger(QStringLiteral("cross_axis_count"), 15);

    ShopState state;
    open(state);
    EXPECT_EQ(state.decimalplaces, 3);
    EXPECT_EQ(state.shopName, QStringLiteral("متجر النور"));
    EXPECT_EQ(state.shopPhone, QStringLiteral("0550"));
    // QString treats null and empty as equal, so this accepts either.
    EXPECT_EQ(state.shopAddress, QString());
    // One column feeds both logos, and its text arrives unchanged.
    EXPECT_EQ(state.shopLogo.toString(), QStringLiteral("bG9nbw=="));
    EXPECT_EQ(state.receiptLogo.toString(), QStringLiteral("bG9nbw=="));
    EXPECT_EQ(state.currencyUnit.unit, QStringLiteral("درهم"));
    // No sub-unit word in the row: the starting word stays.
    EXPECT_EQ(state.currencySubunit.unit, QStringLiteral("سنتيم"));
    EXPECT_DOUBLE_EQ(state.totaldrahm, 125.5);
    ASSERT_EQ(state.taxRows.size(), 1);
    EXPECT_EQ(state.taxRows.first().id, rate);
    EXPECT_DOUBLE_EQ(state.taxRows.first().val, 19.0);
    ASSERT_EQ(state.categoryRows.size(), 2);
    EXPECT_EQ(state.categoryRows.at(1).value(QStringLiteral("classname")).toString(), QStringLiteral("مشروبات"));
    EXPECT_EQ(state.paperCount, 3);
    EXPECT_EQ(state.paperType, 2);
    EXPECT_TRUE(state.printAfterFastSale);
    // Stored values are taken as they are, without clamping.
    EXPECT_EQ(state.panelLayout.panelOffset, QPointF(12.5, 350));
    EXPECT_DOUBLE_EQ(state.panelLayout.panelHeightFactor, 0.95);
    EXPECT_EQ(state.panelLayout.gridColumns, 15);
}

TEST_F(CounterStartupTest, MissingSettingsRowLeavesTheStartingValues)
{
    support::query(QStringLiteral("DELETE FROM iadadat"));
    ShopState state;
    // Calls initState directly, because open() would report the failure that is expected here.
    const counter::CounterStart start = counter::initState(m_db, state, 0, openedAt);
    EXPECT_EQ(start.failures.size(), 1);
    EXPECT_EQ(state.shopName, QStringLiteral("BelvoqPos"));
    EXPECT_EQ(state.currencyUnit.unit, QStringLiteral("دينار"));
    EXPECT_FALSE(state.allowCredit);
    // The opening goes on after the failed read of the settings: the invoice number is still
    // worked out.
    EXPECT_EQ(state.factNumber, 1);
}

TEST_F(CounterStartupTest, SavedInvoiceOpensForEditing)
{
    // One invoice before and one after the edited one keep its id from being the first, the last
    // or the next number, so factNumber can match it in just one way.
    addInvoice(0, 0, QStringLiteral("2024-01-02"));
    const qint64 client = support::newClient({.name = QStringLiteral("علي"), .priceMode = 2});
    const qint64 invoice = addInvoice(0, client, QStringLiteral("2024-03-09"));
    support::Product p;
    p.barcode = 31;
    // The stock of 7 differs from each quantity sold, so the two cannot be mistaken for each other
    // in the checks.
    p.stock = 7;
    const qint64 a = support::newProduct(p);
    p.barcode = 32;
    const qint64 b = support::newProduct(p);
    const QString line = QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, "
                                        "product_price, product_tax, price_total, product_quantity, rimis) "
                                        "VALUES (?, ?, ?, 'x', ?, ?, 0, ?, ?)");
    // Product a is sold on two lines with b between them. The cart must keep three lines in their
    // order, while the id list and the price overrides hold each product once.
    ASSERT_TRUE(m_db.insertData(line, {invoice, invoice, a, 9.5, 1.5, 2.0, 0.5}).ok());
    ASSERT_TRUE(m_db.insertData(line, {invoice, invoice, b, 4.0, 0.0, 1.25, 0.0}).ok());
    ASSERT_TRUE(m_db.insertData(line, {invoice, invoice, a, 9.5, 1.5, 1.0, 0.0}).ok());
    addInvoice(0, 0, QStringLiteral("2024-03-10"));

    ShopState state;
    const counter::CounterStart start = open(state, invoice);
    EXPECT_TRUE(state.editMode);
    EXPECT_EQ(state.factNumber, invoice);
    // The invoice's own date replaces the opening day.
    EXPECT_EQ(start.dateStr, QStringLiteral("2024-03-09"));
    EXPECT_EQ(state.counterClientId, client);
    EXPECT_EQ(state.idamil, client);
    EXPECT_EQ(state.amilname, QStringLiteral("علي"));
    ASSERT_EQ(state.loadedLines.size(), 3);
    ASSERT_EQ(state.cartLines.size(), 3);
    EXPECT_EQ(state.cartLines.at(0).productId(), a);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 9.5);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).Tax, 1.5);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).quantity, 2.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 0.5);
    // The product row inside the line carries the stock on hand, 7, under the same column name
    // that means the quantity sold, 2, in saledprod.
    EXPECT_EQ(state.cartLines.at(0).product.real(QStringLiteral("product_quantity")), 7.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(1).quantity, 1.25);
    EXPECT_EQ(state.cartProductIds, QList<qint64>({a, b}));
    ASSERT_EQ(state.priceOverrides.size(), 2);
    EXPECT_EQ(state.editSnapshot.factid, invoice);
    EXPECT_EQ(state.editSnapshot.typeafter, 4);
    EXPECT_DOUBLE_EQ(state.editSnapshot.totalafter, 30.0);

    // A cancelled or returned invoice opens an empty counter on today.
    for (int notLive : {1, 2}) {
        SCOPED_TRACE(notLive);
        const qint64 gone = addInvoice(notLive, client, QStringLiteral("2023-12-31"));
        ShopState other;
        const counter::CounterStart s = open(other, gone);
        EXPECT_FALSE(other.editMode);
        EXPECT_EQ(s.dateStr, QStringLiteral("2024-05-17"));
        // The cancelled or returned invoice is the newest row, so it still counts for the next
        // number.
        EXPECT_EQ(other.factNumber, gone + 1);
        EXPECT_TRUE(other.cartLines.isEmpty());
    }
}

TEST_F(CounterStartupTest, ResetsAroundAPosting)
{
    // The state of a counter in the middle of an edited credit sale.
    auto busy = [] {
        // The values are picked to give each reset away: idamil 9 differs from counterClientId 5,
        // and factNumber 1 is behind the two invoices saved below, so a number read again becomes
        // 3.
        ShopState s;
        s.decimalplaces = 2;
        s.payType = 4;
        s.counterClientId = 5;
        s.idamil = 9;
        s.amilname = QStringLiteral("علي");
        s.priceMode = 3;
        s.priceLevel = 3;
        s.clientSuggestionsOpen = true;
        s.paidController.text = QStringLiteral("12");
        s.discountController.text = QStringLiteral("1");
        s.discountPercentController.text = QStringLiteral("5");
        s.noteController.text = QStringLiteral("note");
        s.headerDiscount = 1;
        s.rest = 7;
        s.panelOpen = true;
        s.searchOpen = true;
        s.cartLines = {CartLine{}};
        s.cartProductIds = {4};
        s.priceOverrides = {{4, 0}};
        s.editMode = true;
        s.returnMode = true;
        s.factNumber = 1;
        return s;
    };
    addInvoice(0, 0, QStringLiteral("2024-01-02"));
    addInvoice(0, 0, QStringLiteral("2024-01-03"));

    ShopState payOpens = busy();
    // This reset gets no database, so the invoice number stays at 1. It takes the client from
    // counterClientId, copies amilname into the name field and empties the typed amounts, but
    // leaves the cart for the payment.
    counter::awa(payOpens);
    EXPECT_EQ(payOpens.payType, 5);
    EXPECT_EQ(payOpens.idamil, 5);
    EXPECT_EQ(payOpens.clientNameController.text, QStringLiteral("علي"));
    EXPECT_TRUE(payOpens.paidController.text.isEmpty());
    EXPECT_TRUE(payOpens.discountController.text.isEmpty());
    EXPECT_TRUE(payOpens.discountPercentController.text.isEmpty());
    EXPECT_EQ(payOpens.rest, 0);
    EXPECT_FALSE(payOpens.panelOpen);
    EXPECT_EQ(payOpens.cartLines.size(), 1);
    EXPECT_EQ(payOpens.factNumber, 1);

    ShopState printing = busy();
    // The copy is taken before the reset. QList shares its data until one side changes, so
    // emptying the state's cart leaves this list with its line.
    const QList<CartLine> handedToPrint = printing.cartLines;
    // Clears the cart and reads the next number, but the client and the edit mode stay.
    ASSERT_TRUE(counter::awa_2(m_db, printing).ok());
    EXPECT_TRUE(printing.cartLines.isEmpty());
    EXPECT_TRUE(printing.cartProductIds.isEmpty());
    EXPECT_EQ(printing.factNumber, 3);
    EXPECT_EQ(handedToPrint.size(), 1);
    EXPECT_EQ(printing.idamil, 9);
    EXPECT_TRUE(printing.editMode);

    ShopState after = busy();
    // The full reset: client, price level, edit and return modes go too. Unlike the first reset it
    // writes a zero into the paid field instead of emptying it.
    ASSERT_TRUE(counter::awa2(m_db, after).ok());
    EXPECT_EQ(after.idamil, 0);
    EXPECT_TRUE(after.amilname.isEmpty());
    EXPECT_EQ(after.counterClientId, 0);
    EXPECT_EQ(after.priceMode, 0);
    EXPECT_EQ(after.priceLevel, 0);
    EXPECT_FALSE(after.clientSuggestionsOpen);
    EXPECT_EQ(after.paidController.text, QStringLiteral("0.00"));
    EXPECT_EQ(after.rest, 0);
    EXPECT_FALSE(after.panelOpen);
    EXPECT_FALSE(after.searchOpen);
    EXPECT_TRUE(after.cartLines.isEmpty());
    EXPECT_TRUE(after.cartProductIds.isEmpty());
    EXPECT_TRUE(after.priceOverrides.isEmpty());
    EXPECT_FALSE(after.editMode);
    EXPECT_FALSE(after.returnMode);
    EXPECT_EQ(after.factNumber, 3);
    // Kept for the printing and the next sale.
    EXPECT_EQ(after.noteController.text, QStringLiteral("note"));
    EXPECT_EQ(after.headerDiscount, 1);
    EXPECT_EQ(after.payType, 4);

    // A second run on a state already reset must also succeed, and the zero follows the decimals
    // set at that moment.
    after.decimalplaces = 3;
    ASSERT_TRUE(counter::awa2(m_db, after).ok());
    EXPECT_EQ(after.paidController.text, QStringLiteral("0.000"));
}

} // namespace
