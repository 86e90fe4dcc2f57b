// The purchase-line dialog's arithmetic, its test of the sale prices
// against the cost and who may change its cost and price fields.
#include "domain/purchases/lineform.h"

#include "base/pos.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using purchases::InventoryForm;
using purchases::InventoryLine;

// Checks functions that work on an InventoryForm, a set of text fields, and on the InventoryLine
// it was opened from. A test opens the form, puts text into a field as typing would, calls the
// function for that edit and reads the texts it changed. The averages also need the original line,
// since they mix its figures with the newly typed ones. A filled form is then read back into
// numbers, whose sale prices are compared with the cost. The last test is the exception: it needs
// a data file and a login state, because it asks who may edit.
InventoryLine line(double quantity, double cost, double price = 0)
{
    InventoryLine l;
    l.quantity = quantity;
    l.cost = cost;
    l.price = price;
    return l;
}

// The second argument is the number of decimals for money: 3 x 2.5 opens as 7.50. The quantity
// keeps its short form, a price that was never set shows 0.00, and the averages stay at the fixed
// text 0.0 until they are calculated.
TEST(PurchaseLineFormTest, OpensWithTheLinesFiguresInPointForm)
{
    InventoryLine l = line(3, 2.5, 4);
    l.price2 = 5;
    l.expiry = QStringLiteral("2027-01-01");
    const InventoryForm form = purchases::openInventoryForm(l, 2);
    EXPECT_EQ(form.newQuantity, QStringLiteral("3"));
    EXPECT_EQ(form.newCost, QStringLiteral("2.50"));
    EXPECT_EQ(form.totalCost, QStringLiteral("7.50"));
    EXPECT_EQ(form.averageCost, QStringLiteral("0.0"));
    EXPECT_EQ(form.averagePrice, QStringLiteral("0.0"));
    EXPECT_EQ(form.newPrice, QStringLiteral("4.00"));
    EXPECT_EQ(form.newPrice2, QStringLiteral("5.00"));
    EXPECT_EQ(form.newPrice3, QStringLiteral("0.00"));
    EXPECT_EQ(form.expiry, QStringLiteral("2027-01-01"));
}

// The field is set first and the matching function called after, since it reads the form's texts.
// An edited quantity or cost recomputes the total, 4 x 2.5 = 10.00; an edited total recomputes the
// cost, 9 / 4 = 2.25.
TEST(PurchaseLineFormTest, QuantityCostAndTotalFollowEachOther)
{
    InventoryForm form = purchases::openInventoryForm(line(3, 2.5), 2);
    form.newQuantity = QStringLiteral("4");
    purchases::quantityOrCostEdited(form);
    EXPECT_EQ(form.totalCost, QStringLiteral("10.00"));
    form.totalCost = QStringLiteral("9");
    purchases::totalEdited(form);
    EXPECT_EQ(form.newCost, QStringLiteral("2.25"));

    // An empty quantity stops both rules.
    form.newQuantity.clear();
    form.totalCost = QStringLiteral("30");
    purchases::totalEdited(form);
    // Still the cost from the step before: with the quantity empty, the new total of 30 is not
    // divided.
    EXPECT_EQ(form.newCost, QStringLiteral("2.25"));
    form.newCost = QStringLiteral("3");
    purchases::quantityOrCostEdited(form);
    EXPECT_EQ(form.totalCost, QStringLiteral("30"));

    // A lone point is no number: the total's quantity counts 1.
    form.newQuantity = QStringLiteral(".");
    form.totalCost = QStringLiteral("8");
    purchases::totalEdited(form);
    // 8 / 1 = 8.00. The text "." is not empty, so the rule runs, unlike with the cleared field
    // above.
    EXPECT_EQ(form.newCost, QStringLiteral("8.00"));
    // A quantity of 0 leaves the cost.
    form.newQuantity = QStringLiteral("0");
    form.totalCost = QStringLiteral("5");
    purchases::totalEdited(form);
    // Dividing 5 by 0 is skipped, so the 8.00 of the previous step stays.
    EXPECT_EQ(form.newCost, QStringLiteral("8.00"));
}

// The cost average is (10 x 5 + 70) / 20 = 6.00 and the price average (10 x 8 + 10 x 10) / 20 =
// 9.00. The cost side uses the typed total: totalEdited is not called here, so the form's unit
// cost is still 5.00 and would have given 5.00.
TEST(PurchaseLineFormTest, AveragesOverTheLineAsItOpened)
{
    const InventoryLine l = line(10, 5, 8);
    InventoryForm form = purchases::openInventoryForm(l, 2);
    form.newQuantity = QStringLiteral("10");
    form.totalCost = QStringLiteral("70");
    form.newPrice = QStringLiteral("10");
    purchases::calculateAverageCost(form, l);
    purchases::calculateAveragePrice(form, l);
    EXPECT_EQ(form.averageCost, QStringLiteral("6.00"));
    EXPECT_EQ(form.averagePrice, QStringLiteral("9.00"));

    // Old and new quantity are both 0, so there is nothing to divide by and the opening text 0.0
    // stays.
    const InventoryLine none = line(0, 5, 8);
    InventoryForm zero = purchases::openInventoryForm(none, 2);
    zero.newQuantity = QStringLiteral("0");
    purchases::calculateAverageCost(zero, none);
    purchases::calculateAveragePrice(zero, none);
    EXPECT_EQ(zero.averageCost, QStringLiteral("0.0"));
    EXPECT_EQ(zero.averagePrice, QStringLiteral("0.0"));
}

TEST(PurchaseLineFormTest, ACostFromATotalAndTheAveragesKeepTheShopsDecimals)
{
    struct Case {
        int places;
        const char* cost;         // 10 / 3 from a total of 10 over 3 pieces
        const char* averageCost;  // (2 x 1.5 + 10) / 5
        const char* averagePrice; // (2 x 4 + 3 x 4.123) / 5
    };
    const Case cases[] = {
        {3, "3.333", "2.600", "4.074"},
        {2, "3.33", "2.60", "4.07"},
        {0, "3", "3", "4"},
    };
    // The same figures run at three settings, and the results are rounded, not cut: the price
    // average is (8 + 12.369) / 5 = 4.0738, shown as 4.074, 4.07 or 4, and a cost average of 2.6
    // shows as 3 without decimals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places);
        const InventoryLine l = line(2, 1.5, 4);
        InventoryForm form = purchases::openInventoryForm(l, c.places);
        form.newQuantity = QStringLiteral("3");
        form.totalCost = QStringLiteral("10");
        purchases::totalEdited(form);
        EXPECT_EQ(form.newCost.toStdString(), c.cost);
        purchases::calculateAverageCost(form, l);
        EXPECT_EQ(form.averageCost.toStdString(), c.averageCost);
        form.newPrice = QStringLiteral("4.123");
        purchases::calculateAveragePrice(form, l);
        EXPECT_EQ(form.averagePrice.toStdString(), c.averagePrice);
    }
}

// The prices are tested in order and the first one below the cost gives the level, so 9, 5, 5
// against 10 is level 1. The comparison is strict, which lets equal values pass. A second or third
// price of 0 counts as unset and is skipped, but a first price of 0 is compared like any other.
TEST(PurchaseLineFormTest, SalePricesBelowTheCostAreRefusedByLevel)
{
    struct Case {
        const char* name;
        double cost, price, price2, price3;
        int level; // 0: accepted
    };
    const Case cases[] = {
        {"third below the cost", 10, 12, 0, 9, 3},
        {"first below the cost, whatever the others", 10, 9, 5, 5, 1},
        {"second below the cost", 10, 12, 9, 12, 2},
        {"everything 0", 0, 0, 0, 0, 0},
        {"equal values pass", 10, 10, 10, 10, 0},
        {"unset second and third", 10, 11, 0, 0, 0},
        {"a first price of 0 fails", 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        purchases::InventoryResult r;
        r.cost = c.cost;
        r.price = c.price;
        r.price2 = c.price2;
        r.price3 = c.price3;
        // No value means the prices are accepted; value_or turns that into the table's 0.
        EXPECT_EQ(purchases::priceBelowCost(r).value_or(0), c.level);
    }
    // The level goes into the message as its number, so the user sees which price to correct.
    EXPECT_EQ(purchases::priceBelowCostText(3), QStringLiteral("سعر البيع 3 أقل من التكلفة!"));
}

// An empty text and one that is no number both become 0 without an error. The expiry is passed on
// as text, even when it is the word "null".
TEST(PurchaseLineFormTest, ResultReadsEveryFieldAsANumber)
{
    InventoryForm form;
    form.newQuantity = QString();
    form.newCost = QStringLiteral("2.5");
    form.newPrice = QStringLiteral("x");
    form.expiry = QStringLiteral("null");
    const purchases::InventoryResult r = purchases::inventoryResult(form);
    EXPECT_DOUBLE_EQ(r.quantity, 0);
    EXPECT_DOUBLE_EQ(r.cost, 2.5);
    EXPECT_DOUBLE_EQ(r.price, 0);
    EXPECT_EQ(r.expiryDate, QStringLiteral("null"));
}

// The lock makes no difference: a user without rights is refused with it off. An administrator
// needs neither right, but the shop's setting still closes the prices to him while the cost stays
// open. With nobody logged in both are open.
TEST(PurchaseLineFormTest, CostAndPriceRightsIgnoreTheLock)
{
    struct Case {
        const char* name;
        bool lock;
        // Only whether this is 0 matters: 0 means nobody is logged in, and the number itself is
        // not passed on.
        qint64 user;
        int type;
        bool costRight, priceRight, shopAllows;
        bool cost, prices;
    };
    const Case cases[] = {
        {"user without rights, lock off", false, 5, 0, false, false, true, false, false},
        {"user with both rights", true, 5, 0, true, true, true, true, true},
        {"administrator", true, 5, 1, false, false, true, true, true},
        {"administrator, prices shut by the shop", true, 5, 1, false, false, false, true, false},
        {"nobody logged in, lock off", false, 0, 0, false, false, true, true, true},
    };
    QTemporaryDir dir;
    support::freshDataFile(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::loginCase(c.lock, c.user != 0, c.type);
        // Rights are set after the login and skipped when there is no user to hold them. The right
        // salison14 governs the cost and salison4 the prices.
        if (c.user != 0) {
            support::setRight(pos::salison14, c.costRight);
            support::setRight(pos::salison4, c.priceRight);
        }
        EXPECT_EQ(purchases::costEditable(), c.cost);
        EXPECT_EQ(purchases::pricesEditable(c.shopAllows), c.prices);
    }
    // Keeps the last case's login from reaching later tests in the same process. The loop uses
    // EXPECT and not ASSERT, so a mismatch does not skip this line.
    support::resetLoginState();
}

} // namespace
