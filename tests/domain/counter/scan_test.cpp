// The scan path of the counter on a real data file: which codes find a
// product, the stock test with the cart and the invoice under edit, the
// pack question, and scans handled one after the other.
#include "domain/counter/cart.h"
#include "domain/counter/carttotals.h"
#include "domain/counter/scan.h"
#include "domain/counter/scanqueue.h"
#include "domain/counter/shopstate.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::ScanOutcome;
using counter::ShopState;
using support::Product;

class CounterScanTest : public support::CounterFileTest {
protected:
    counter::ScanResult scan(ShopState& state, const QString& code)
    {
        auto r = counter::handleBarcodeScan(m_db, state, code);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.failure().detail.toStdString());
        return r.ok() ? r.value() : counter::ScanResult{};
    }

    // Puts `quantity` pieces of a product in the cart as one line.
    void putInCart(ShopState& state, qint64 barcode, double quantity)
    {
        const bool blocked = state.blockOutOfStock;
        state.blockOutOfStock = false;
        ASSERT_EQ(scan(state, QString::number(barcode)).outcome, ScanOutcome::Added);
        state.blockOutOfStock = blocked;
        state.cartLines.last().quantity = quantity;
    }
};

TEST_F(CounterScanTest, CodesFindOnlyOfferedProducts)
{
    Product p;
    p.barcode = 12;
    p.stock = 3;
    const qint64 twelve = support::newProduct(p);
    // A second barcode of the same product.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 777)"), {twelve});
    p.barcode = 21;
    p.state = 1;
    support::newProduct(p);
    p.barcode = 22;
    p.state = 0;
    p.visibl = 1;
    support::newProduct(p);
    p.barcode = 23;
    p.visibl = 0;
    p.stock = 0;
    support::newProduct(p);
    p.barcode = 24;
    p.unit = QStringLiteral("خدمة");
    support::newProduct(p);
    p.barcode = 25;
    p.unit = QStringLiteral(" ");
    p.stock = 4;
    p.price2 = QVariant();
    support::newProduct(p);

    struct Case {
        const char* name;
        const char* code;
        bool inStockOnly;
        int priceLevel;
        bool added;
    };
    const Case cases[] = {
        {"main barcode", "12", false, 0, true},
        {"another barcode of the product", "777", false, 0, true},
        {"leading zeros are lost", "0012", false, 0, true},
        // & and é are the keys of 1 and 2 on a French layout.
        {"French layout digits", "&é", false, 0, true},
        {"letters read as 0", "abc", false, 0, false},
        {"unknown code", "99", false, 0, false},
        {"frozen product", "21", false, 0, false},
        {"hidden product", "22", false, 0, false},
        {"out of stock is found", "23", false, 0, true},
        {"out of stock under the in-stock filter", "23", true, 0, false},
        {"a service under the in-stock filter", "24", true, 0, true},
        {"no price at the screen level", "25", false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopState state;
        state.inStockOnly = c.inStockOnly;
        state.priceLevel = c.priceLevel;
        const auto r = scan(state, QString::fromUtf8(c.code));
        EXPECT_EQ(r.outcome, c.added ? ScanOutcome::Added : ScanOutcome::Ignored);
        EXPECT_EQ(state.cartLines.size(), c.added ? 1 : 0);
        // A product left out leaves no id behind either.
        EXPECT_EQ(state.cartProductIds.size(), c.added ? 1 : 0);
    }

    // A barcode 0 is found by a code that reads as 0.
    p.barcode = 0;
    p.price2 = 1.0;
    support::newProduct(p);
    ShopState state;
    EXPECT_EQ(scan(state, QStringLiteral("xyz")).outcome, ScanOutcome::Added);
}

TEST_F(CounterScanTest, StockTestWithCartEditedInvoiceAndPack)
{
    struct Case {
        const char* name;
        bool block;
        bool returnMode;
        QString unit;
        double stock;
        double inCart;
        std::optional<double> saved; // edit mode with the invoice holding this much
        std::optional<double> packStock;
        double packsInCart = 0;
        QVariant packPieces = 12.0;
        int packState = 0;
        ScanOutcome outcome;
    };
    const QString service = QStringLiteral("خدمة");
    const QString blank = QStringLiteral(" ");
    const std::vector<Case> cases = {
        {"no block, no stock", false, false, blank, 0, 0, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"no block, stock below 0", false, false, blank, -2, 3, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"one piece left", true, false, blank, 5, 4, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"half a piece left", true, false, blank, 0.5, 0, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"all in the cart, no pack", true, false, blank, 5, 5, {}, {}, 0, 12.0, 0, ScanOutcome::Short},
        {"no stock, no pack", true, false, blank, 0, 0, {}, {}, 0, 12.0, 0, ScanOutcome::Short},
        {"all in the cart, pack in stock", true, false, blank, 5, 5, {}, 3.0, 0, 12.0, 0, ScanOutcome::AskPack},
        {"service", true, false, service, 0, 4, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"service in English", true, false, QStringLiteral("Service"), 0, 0, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"return mode", true, true, blank, 0, 6, {}, {}, 0, 12.0, 0, ScanOutcome::Added},
        // 1 + 2 - 2 = 1 > 0: a third piece.
        {"edited invoice makes up", true, false, blank, 1, 2, 2.0, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"edited invoice, stock below 0", true, false, blank, -3, 0, 5.0, {}, 0, 12.0, 0, ScanOutcome::Added},
        // The invoice's own pieces are the customer's even at a stock of 0.
        {"edited invoice, stock 0", true, false, blank, 0, 0, 2.0, {}, 0, 12.0, 0, ScanOutcome::Added},
        {"edited invoice, all back in the cart", true, false, blank, 0, 2, 2.0, {}, 0, 12.0, 0, ScanOutcome::Short},
        {"pack empty", true, false, blank, 0, 0, {}, 0.0, 0, 12.0, 0, ScanOutcome::Short},
        {"last pack in the cart", true, false, blank, 0, 0, {}, 1.0, 1, 12.0, 0, ScanOutcome::Short},
        {"a pack beyond the cart's", true, false, blank, 0, 0, {}, 2.0, 1, 12.0, 0, ScanOutcome::AskPack},
        {"pack holds no pieces", true, false, blank, 0, 0, {}, 3.0, 0, 0.0, 0, ScanOutcome::Short},
        {"pack without a piece count", true, false, blank, 0, 0, {}, 3.0, 0, QVariant(), 0, ScanOutcome::Short},
        {"pack frozen", true, false, blank, 0, 0, {}, 3.0, 0, 12.0, 1, ScanOutcome::Ignored},
    };
    qint64 barcode = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product pack;
        qint64 packId = 0;
        if (c.packStock) {
            pack.barcode = ++barcode;
            pack.unit = QStringLiteral("علبة");
            pack.stock = *c.packStock;
            pack.unitval = c.packPieces;
            pack.state = c.packState;
            packId = support::newProduct(pack);
        }
        Product piece;
        piece.barcode = ++barcode;
        piece.unit = c.unit;
        piece.stock = c.stock;
        piece.superunit = packId;
        const qint64 pieceId = support::newProduct(piece);

        ShopState state;
        state.blockOutOfStock = c.block;
        state.returnMode = c.returnMode;
        if (c.packsInCart > 0)
            putInCart(state, pack.barcode, c.packsInCart);
        if (c.inCart > 0)
            putInCart(state, piece.barcode, c.inCart);
        if (c.saved) {
            state.editMode = true;
            state.loadedLines = {{{QStringLiteral("product_id"), pieceId},
                                  {QStringLiteral("product_quantity"), *c.saved}}};
        }
        const int linesBefore = int(state.cartLines.size());
        const double piecesBefore = counter::getProductById(pieceId, state.cartLines);

        const auto r = scan(state, QString::number(piece.barcode));
        EXPECT_EQ(r.outcome, c.outcome);
        const double added = c.outcome == ScanOutcome::Added ? 1 : 0;
        EXPECT_DOUBLE_EQ(counter::getProductById(pieceId, state.cartLines), piecesBefore + added);
        EXPECT_EQ(state.cartLines.size(), linesBefore + (piecesBefore == 0 ? int(added) : 0));
        if (c.outcome == ScanOutcome::AskPack) {
            EXPECT_EQ(r.packId, packId);
            EXPECT_EQ(r.packUnit, QStringLiteral("علبة"));
            EXPECT_DOUBLE_EQ(r.packsInCart, c.packsInCart);
            EXPECT_EQ(r.product.integer(QStringLiteral("product_id")), pieceId);
        }
    }
}

TEST_F(CounterScanTest, EditedInvoiceCountsOnlyInEditMode)
{
    Product p;
    p.barcode = 5;
    const qint64 id = support::newProduct(p);
    ShopState state;
    state.blockOutOfStock = true;
    state.loadedLines = {{{QStringLiteral("product_id"), id}, {QStringLiteral("product_quantity"), 4.0}}};
    EXPECT_EQ(scan(state, QStringLiteral("5")).outcome, ScanOutcome::Short);
    state.editMode = true;
    EXPECT_EQ(scan(state, QStringLiteral("5")).outcome, ScanOutcome::Added);
}

TEST_F(CounterScanTest, ScansWaitForTheOneBeingHandled)
{
    Product p;
    p.barcode = 8;
    p.stock = 1;
    support::newProduct(p);
    ShopState state;
    state.blockOutOfStock = true;

    QStringList handled;
    QList<ScanOutcome> outcomes;
    counter::ScanQueue* queue = nullptr;
    counter::ScanQueue q([&](const QString& code) {
        handled << code;
        // A second scan of the last piece arrives while the first is still
        // being handled (a question open over the counter, say).
        if (handled.size() == 1) {
            queue->push(QStringLiteral("8"));
            queue->push(QStringLiteral("99"));
            EXPECT_EQ(queue->waiting(), 2);
        }
        outcomes << scan(state, code).outcome;
    });
    queue = &q;
    q.push(QStringLiteral("8"));

    EXPECT_EQ(handled, QStringList({QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("99")}));
    // The second sees the cart with the first piece in it.
    EXPECT_EQ(outcomes, QList<ScanOutcome>({ScanOutcome::Added, ScanOutcome::Short, ScanOutcome::Ignored}));
    EXPECT_FALSE(q.busy());
    ASSERT_EQ(state.cartLines.size(), 1);
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 1.0);
}

TEST_F(CounterScanTest, LookupsOfAScanSearchAnIndex)
{
    // The one statement of a scan (in the last-price mode, which joins the
    // most), and the read by main barcode of the other adding paths.
    const char* lookups[] = {
        "SELECT p.*, (SELECT q.product_id FROM products2 q WHERE q.product_brc = p.product_brc "
        "ORDER BY q.product_id LIMIT 1), l.prd_id IS NOT NULL, l.prix "
        "FROM (SELECT product_id FROM Barcode WHERE barcode = 5 ORDER BY rowid LIMIT 1) b "
        "JOIN products2 p ON p.product_id = b.product_id "
        "LEFT JOIN latamilprix l ON l.amil_id = 3 AND l.prd_id = p.product_id WHERE state = 0 AND visibl = 0",
        "SELECT product_id FROM products2 WHERE product_brc = 5 ORDER BY product_id LIMIT 1",
    };
    for (const char* sql : lookups) {
        SCOPED_TRACE(sql);
        QStringList plan;
        for (const Row& r : support::query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql)))
            plan << r.text(QStringLiteral("detail"));
        const QString text = plan.join(QLatin1Char(';'));
        EXPECT_TRUE(text.contains(QStringLiteral("INDEX"))) << text.toStdString();
        // Every table is searched; only the one row of the code's barcode
        // is stepped through.
        for (const QString& step : plan) {
            if (step.startsWith(QStringLiteral("SCAN"))) {
                EXPECT_EQ(step, QStringLiteral("SCAN b")) << text.toStdString();
            }
        }
    }
}

// A scan prices its piece from what its one statement read: the client's
// last price in the last-price mode (the sale price without one, nothing
// for a last price without a value), and the tax of one piece at the
// rates the cart read when its first line came.
TEST_F(CounterScanTest, PriceModeAndRatesComeWithTheScanAndTheCart)
{
    const qint64 rate = support::addTaxRate(19);
    Product p;
    p.tax = rate;
    p.barcode = 41;
    const qint64 remembered = support::newProduct(p);
    p.barcode = 42;
    support::newProduct(p);
    p.barcode = 43;
    const qint64 emptyLast = support::newProduct(p);
    support::setLastPrice(7, remembered, 8.5);
    support::setLastPrice(7, emptyLast, QVariant());

    ShopState state;
    state.priceMode = 4;
    state.idamil = 7;
    EXPECT_EQ(scan(state, QStringLiteral("41")).outcome, ScanOutcome::Added);
    EXPECT_EQ(scan(state, QStringLiteral("42")).outcome, ScanOutcome::Added);
    EXPECT_EQ(scan(state, QStringLiteral("43")).outcome, ScanOutcome::Ignored);
    ASSERT_EQ(state.cartLines.size(), 2);
    EXPECT_DOUBLE_EQ(state.cartLines[0].ppp, 8.5);
    EXPECT_DOUBLE_EQ(state.cartLines[0].Tax, 1.61);
    EXPECT_DOUBLE_EQ(state.cartLines[1].ppp, 10.0);
    EXPECT_EQ(state.cartProductIds, (QList<qint64>{remembered, remembered + 1}));
    // The line is the product row alone.
    EXPECT_EQ(state.cartLines[0].product.names(),
              support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {remembered}).first().names());

    // A rate changed while the cart is open applies from the next cart on.
    support::query(QStringLiteral("UPDATE taxes SET taxval = 50 WHERE tax_id = ?"), {rate});
    state.priceMode = 0;
    EXPECT_EQ(scan(state, QStringLiteral("43")).outcome, ScanOutcome::Added);
    EXPECT_DOUBLE_EQ(state.cartLines.last().Tax, 1.9);
    state.cartLines.clear();
    EXPECT_EQ(scan(state, QStringLiteral("43")).outcome, ScanOutcome::Added);
    EXPECT_DOUBLE_EQ(state.cartLines.last().Tax, 5.0);
    // The totals read the same rates.
    EXPECT_DOUBLE_EQ(counter::taxRate(state, rate), 50.0);
}

} // namespace
