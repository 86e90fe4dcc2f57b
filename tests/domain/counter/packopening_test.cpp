// Opening packs at the counter on a real data file: the pieces and the
// packs move together from the stock as it stands when the pack is opened,
// cut to 3 decimals; a pack sold out meanwhile or a failure halfway leaves
// both stocks as they were.
#include "domain/counter/packopening.h"
#include "domain/counter/scan.h"
#include "domain/counter/shopstate.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::ScanOutcome;
using support::Product;

// Fixture with one box and one piece linked to it. makeBox comes first in each test, since the
// scan and the stock checks need the two stored products; asking and opening then share m_state,
// while stocks are read from the data file.
class PackOpeningTest : public support::CounterFileTest {
protected:
    // A box of `pieces` with `boxes` in stock, and its piece with `stock`.
    void makeBox(double pieces, double boxes, double stock)
    {
        Product box;
        box.barcode = 900;
        box.unit = QStringLiteral("علبة");
        box.stock = boxes;
        // How many pieces one opening adds to the piece's stock.
        box.unitval = pieces;
        m_box = support::newProduct(box);
        Product piece;
        piece.barcode = 100;
        piece.stock = stock;
        // The box is stored before the piece because this link needs its id.
        piece.superunit = m_box;
        m_piece = support::newProduct(piece);
    }

    // Reads the file and not the cart, so a check sees what was really written.
    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    // Scans the piece until the pack question comes.
    counter::ScanResult askForPack()
    {
        // One scan is enough: callers leave the piece at stock 0 and turn blockOutOfStock on
        // beforehand.
        auto r = counter::handleBarcodeScan(m_db, m_state, QStringLiteral("100"));
        // EXPECT and not ASSERT, because the fatal macros need a function that returns void.
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.value().outcome, ScanOutcome::AskPack);
        return r.value();
    }

    counter::ShopState m_state;
    // Both ids stay 0 until makeBox runs and are replaced each time it runs again.
    qint64 m_box = 0;
    qint64 m_piece = 0;
};

TEST_F(PackOpeningTest, OnePackFromTheQuestionAddsThePiece)
{
    makeBox(12, 3, 0);
    m_state.blockOutOfStock = true;
    const counter::ScanResult asked = askForPack();
    // The question alone adds no line; that waits for the answer.
    EXPECT_TRUE(m_state.cartLines.isEmpty());

    ASSERT_TRUE(counter::openPackAndAdd(m_db, m_state, asked).ok());
    // One box of 12 moves: 0 + 12 pieces and 3 - 1 boxes. The piece put in the cart is not taken
    // off this stock.
    EXPECT_DOUBLE_EQ(stockOf(m_piece), 12.0);
    EXPECT_DOUBLE_EQ(stockOf(m_box), 2.0);
    ASSERT_EQ(m_state.cartLines.size(), 1);
    EXPECT_EQ(m_state.cartLines.first().productId(), m_piece);
    EXPECT_DOUBLE_EQ(m_state.cartLines.first().quantity, 1.0);
    // The id list has to follow the cart lines.
    EXPECT_EQ(m_state.cartProductIds, QList<qint64>({m_piece}));
    // The line carries the stock as it is after the opening.
    EXPECT_DOUBLE_EQ(m_state.cartLines.first().product.real(QStringLiteral("product_quantity")), 12.0);

    // With pieces in stock again, the next scans need no pack.
    auto next = counter::handleBarcodeScan(m_db, m_state, QStringLiteral("100"));
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next.value().outcome, ScanOutcome::Added);
    EXPECT_DOUBLE_EQ(stockOf(m_box), 2.0);
}

TEST_F(PackOpeningTest, SeveralPacksAndTheCutToThreeDecimals)
{
    struct Case {
        const char* name;
        double pieces;
        double boxes;
        double stock;
        qint64 packs;
        double pieceStock;
        double boxStock;
    };
    // Pieces end at stock + packs * pieces, boxes at boxes - packs: 1 + 3 * 12 = 37 and 3 - 3 = 0,
    // then 0 + 2 * 0.5 = 1 and 4 - 2 = 2. In the last case rounding would turn 2.9999 into 3
    // instead of 2.999.
    const Case cases[] = {
        {"enough packs for three", 12, 3, 1, 3, 37, 0},
        {"pieces of a fraction", 0.5, 4, 0, 2, 1, 2},
        // Cut, not rounded: 12.0005 and 2.9999.
        {"stock cut toward zero", 12, 3.9999, 0.0005, 1, 12, 2.999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores its products under the same barcodes, 900 and 100, so the rows of the
        // case before go first.
        support::query(QStringLiteral("DELETE FROM products2"));
        support::query(QStringLiteral("DELETE FROM Barcode"));
        makeBox(c.pieces, c.boxes, c.stock);
        auto opened = counter::openPacks(m_db, {m_piece, m_box, c.packs, 0, counter::PackRows::ActiveOnly});
        ASSERT_TRUE(opened.ok()) << opened.failure().detail.toStdString();
        // The returned stocks and the stored ones are checked separately, as both must carry the
        // same cut.
        EXPECT_DOUBLE_EQ(opened.value().productStock, c.pieceStock);
        EXPECT_DOUBLE_EQ(opened.value().packStock, c.boxStock);
        EXPECT_DOUBLE_EQ(stockOf(m_piece), c.pieceStock);
        EXPECT_DOUBLE_EQ(stockOf(m_box), c.boxStock);
    }
}

TEST_F(PackOpeningTest, RefusedOpeningsWriteNothing)
{
    makeBox(12, 2, 0);
    struct Case {
        const char* name;
        qint64 packs;
        // Packs already in the cart, which count against the box stock.
        double packsInCart;
        counter::PackRows rows;
        int boxState;
        const char* key;
    };
    // All cases face 2 boxes: 3 packs are too many, and so is 1 pack with 2 in the cart. The third
    // has stock enough, but ActiveOnly does not find a box of state 1.
    const Case cases[] = {
        {"more packs than in stock", 3, 0, counter::PackRows::ActiveOnly, 0, "LessQunt"},
        {"the cart holds the last pack", 1, 2, counter::PackRows::ActiveOnly, 0, "LessQunt"},
        {"a frozen pack from the scanner", 1, 0, counter::PackRows::ActiveOnly, 1, "productNotFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case; the last one leaves the box at state 1, so the opening after the
        // loop is made on a frozen box.
        support::query(QStringLiteral("UPDATE products2 SET state = ? WHERE product_id = ?"), {c.boxState, m_box});
        auto opened = counter::openPacks(m_db, {m_piece, m_box, c.packs, c.packsInCart, c.rows});
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.failure().key.toStdString(), c.key);
        EXPECT_DOUBLE_EQ(stockOf(m_piece), 0.0);
        EXPECT_DOUBLE_EQ(stockOf(m_box), 2.0);
    }
    // The product panel's cards open any pack row.
    ASSERT_TRUE(counter::openPacks(m_db, {m_piece, m_box, 1, 0, counter::PackRows::Any}).ok());
    // 2 - 1: the refusals before it took nothing.
    EXPECT_DOUBLE_EQ(stockOf(m_box), 1.0);
}

TEST_F(PackOpeningTest, StockChangedWhileTheQuestionWasOpenIsKept)
{
    makeBox(12, 3, 0);
    m_state.blockOutOfStock = true;
    const counter::ScanResult asked = askForPack();
    // Another workstation receives 5 pieces and sells one box meanwhile.
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity + 5 WHERE product_id = ?"),
                   {m_piece});
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - 1 WHERE product_id = ?"),
                   {m_box});

    ASSERT_TRUE(counter::openPackAndAdd(m_db, m_state, asked).ok());
    // 0 + 5 + 12 pieces and 3 - 1 - 1 boxes. Working from the stocks at the time of the question
    // would give 12 and 2 and lose the other workstation's changes.
    EXPECT_DOUBLE_EQ(stockOf(m_piece), 17.0);
    EXPECT_DOUBLE_EQ(stockOf(m_box), 1.0);
}

TEST_F(PackOpeningTest, PackSoldOutWhileTheQuestionWasOpenAddsNothing)
{
    makeBox(12, 1, 0);
    m_state.blockOutOfStock = true;
    const counter::ScanResult asked = askForPack();
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 0 WHERE product_id = ?"), {m_box});

    // The question was asked with 1 box left, so only a fresh check of the stock at the opening
    // can refuse it.
    const Status done = counter::openPackAndAdd(m_db, m_state, asked);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().key.toStdString(), "LessQunt");
    EXPECT_DOUBLE_EQ(stockOf(m_piece), 0.0);
    EXPECT_DOUBLE_EQ(stockOf(m_box), 0.0);
    EXPECT_TRUE(m_state.cartLines.isEmpty());
    EXPECT_TRUE(m_state.cartProductIds.isEmpty());
}

TEST_F(PackOpeningTest, FailureOnThePackLeavesThePiecesUntouched)
{
    makeBox(12, 3, 0);
    // The second of the two writes fails.
    support::query(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON products2 WHEN OLD.price_unit = 'علبة' "
                                  "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    m_state.blockOutOfStock = true;
    // The trigger fires on updates only, so the question still comes.
    const counter::ScanResult asked = askForPack();

    EXPECT_FALSE(counter::openPackAndAdd(m_db, m_state, asked).ok());
    // In SQLite, ABORT undoes just the failing statement. A stock of 0 here means the pieces
    // written before it were rolled back as well.
    EXPECT_DOUBLE_EQ(stockOf(m_piece), 0.0);
    EXPECT_DOUBLE_EQ(stockOf(m_box), 3.0);
    EXPECT_TRUE(m_state.cartLines.isEmpty());
}

} // namespace
