// The line editor of the counter on a real data file: what it opens with
// and shows while typing, its save as a table of carts (other lines of the
// product, an invoice under edit, packs asked for and answered, the cost
// refused after an opening, services, return mode), the texts it refuses
// before anything changes, the rights of price and discount, and the line
// it writes.
#include "domain/counter/lineeditor.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/users.h"

#include <gtest/gtest.h>

namespace {

using counter::LineField;
using counter::LineSaveOutcome;
using counter::ShopState;
using support::Product;

// Sets up carts in memory over products in the data file. A save can touch both, so the tests
// compare the cart line with the state and the stock with the table.
class LineEditorTest : public support::CounterFileTest {
protected:
    void TearDown() override
    {
        // The login is held in globals of the program and not in the data file, so a user logged
        // in by one test would still be there in the next.
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    static double stockOf(qint64 id)
    {
        // Reads the table and not the product row copied into the cart line, which may be older
        // than the last opening of packs.
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    // A box of 6 pieces with `boxes` in stock, and the piece sold from it.
    static qint64 box(double boxes)
    {
        Product b;
        b.name = QStringLiteral("علبة");
        b.barcode = 900;
        b.unit = QStringLiteral("علبة");
        b.stock = boxes;
        // Pieces in one box. Opening a box takes 1 from the box's stock and adds 6 to the piece's.
        b.unitval = 6.0;
        return support::newProduct(b);
    }
    // The box is linked by its id in superunit, and 0 means that there is none to open. The price
    // of 10 is fixed because the cost cases below count on it.
    static qint64 piece(qint64 box, double stock, double cost = 5)
    {
        Product p;
        p.barcode = 1;
        p.price = 10.0;
        p.cost = cost;
        p.stock = stock;
        p.unit = QStringLiteral("قطعة");
        p.superunit = box;
        return support::newProduct(p);
    }

    // Puts a line of the product into the cart with the quantity given.
    void add(ShopState& state, qint64 id, double quantity)
    {
        // A new line stands first in the cart when duplicateLines is on and last otherwise, and
        // the quantity is set on that line. A failed ASSERT leaves just this helper, so the test
        // itself would carry on.
        auto added = counter::readDataaa(m_db, state, id);
        ASSERT_TRUE(added.ok() && added.value());
        (state.duplicateLines ? state.cartLines.first() : state.cartLines.last()).quantity = quantity;
        state.cartProductIds.append(id);
    }

    // Returns an empty edit when the opening fails, because value() may not be read from a failed
    // result. The failure is reported before that.
    counter::LineEdit open(const ShopState& state, int index)
    {
        auto edit = counter::openLineEdit(state, index);
        EXPECT_TRUE(edit.ok());
        return edit.ok() ? edit.value() : counter::LineEdit{};
    }

    // The save with every right; the pack question answered `answer`, the
    // packs it asked for kept in `asked`.
    counter::LineSaved save(ShopState& state, const counter::LineEdit& edit, bool answer = true,
                            counter::LineRights rights = {true, true})
    {
        // Set back before each save, so 0 afterwards means that this save asked nothing, even when
        // an earlier one did.
        m_asked = 0;
        auto saved = counter::saveLineEdit(m_db, state, edit, rights, [&](qint64 packs, const QString& unit) {
            m_asked = packs;
            m_askedUnit = unit;
            return answer;
        });
        // A refusal such as Short, BelowCost or Invalid is an outcome inside a successful result.
        // A result that is not ok stands for a failure, as when the boxes are gone by the time
        // they are opened.
        EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.failure().detail.toStdString());
        return saved.ok() ? saved.value() : counter::LineSaved{};
    }

    // The unit is not set back between saves, so it has a meaning only while m_asked is above 0.
    qint64 m_asked = 0;
    QString m_askedUnit;
};

TEST_F(LineEditorTest, OpensOnTheLineAndRecalculatesAsItIsTyped)
{
    Product p;
    p.name = QStringLiteral("حليب");
    p.barcode = 1;
    p.price = 12.0;
    p.price2 = 10.5;
    p.price3 = 9.0;
    p.cost = 4;
    p.stock = 7.5;
    p.unit = QStringLiteral("لتر");
    const qint64 milk = support::newProduct(p);
    p.name = QStringLiteral("خبز");
    p.barcode = 2;
    // A unit of blanks must give no label at all, not a pair of empty brackets.
    p.unit = QStringLiteral(" ");
    const qint64 bread = support::newProduct(p);
    ShopState state;
    state.priceLevel = 2; // the line is priced from the second level
    add(state, milk, 2);
    add(state, bread, 1);
    // Set on the line directly, so the editor has a discount to show when it opens.
    state.cartLines[0].rimis = 1.5;

    counter::LineEdit edit = open(state, 0);
    EXPECT_EQ(edit.titleName, QStringLiteral("حليب"));
    EXPECT_EQ(edit.unitLabel, QStringLiteral("[لتر]"));
    EXPECT_EQ(open(state, 1).unitLabel, QString());
    // The levels start on the first whatever priced the line.
    EXPECT_EQ(edit.selectedLevel, 1);
    // The second level's price, taken from the line itself, although the level shown as selected
    // is the first.
    EXPECT_EQ(edit.price, QStringLiteral("10.50"));
    EXPECT_EQ(edit.quantity, QStringLiteral("2"));
    // The discount is not taken off the amount: 10.50 x 2 gives 21.00 with 1.50 of discount on the
    // line.
    EXPECT_EQ(edit.amount, QStringLiteral("21.00"));
    EXPECT_EQ(edit.discount, QStringLiteral("1.50"));
    EXPECT_DOUBLE_EQ(edit.stock, 7.5);
    EXPECT_DOUBLE_EQ(edit.cost, 4.0);
    // A discount shows the price after it at once; its percentage waits for
    // the first recalculation.
    EXPECT_EQ(edit.percent, QStringLiteral("0"));
    // The discount is per piece: 10.50 less 1.50 is 9.00.
    EXPECT_EQ(counter::discountedPriceText(edit, 2), std::optional<QString>(QStringLiteral("9.00")));

    // Choosing a level puts its price into the text and recalculates: 9.00 x 2 is 18.00, and 1.50
    // of 9.00 is 16.67 percent. The typed discount stays.
    counter::chooseLevel(state, edit, 3);
    EXPECT_EQ(edit.selectedLevel, 3);
    EXPECT_EQ(edit.price, QStringLiteral("9.00"));
    EXPECT_EQ(edit.amount, QStringLiteral("18.00"));
    EXPECT_EQ(edit.percent, QStringLiteral("16.67"));
    counter::chooseLevel(state, edit, 1);
    EXPECT_EQ(edit.price, QStringLiteral("12.00"));

    // The three texts as typed, the decimals of the money, and the two texts expected from them.
    struct Typed {
        QString price, quantity, discount;
        int places;
        QString amount, percent;
    };
    // An empty quantity counts as 0 for the amount, while the percentage, 2 of 8, is still 25.00.
    // With 0 places the percentage loses its decimals but the amount keeps two. A price of 0 or
    // one that is no number gives a plain 0 percent, which avoids dividing by zero. In the last
    // row 0.125 lies exactly halfway and goes up to 0.13.
    for (const Typed& t : {Typed{QStringLiteral("8"), QString(), QStringLiteral("2"), 2, QStringLiteral("0.00"),
                                 QStringLiteral("25.00")},
                           Typed{QStringLiteral("8"), QStringLiteral("1.5"), QStringLiteral("2"), 0,
                                 QStringLiteral("12.00"), QStringLiteral("25")},
                           Typed{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), 2,
                                 QStringLiteral("0.00"), QStringLiteral("0")},
                           Typed{QStringLiteral("abc"), QStringLiteral("3"), QStringLiteral("2"), 2,
                                 QStringLiteral("0.00"), QStringLiteral("0")},
                           Typed{QStringLiteral("0.125"), QStringLiteral("1"), QStringLiteral("0"), 2,
                                 QStringLiteral("0.13"), QStringLiteral("0.00")}}) {
        edit.price = t.price;
        edit.quantity = t.quantity;
        edit.discount = t.discount;
        // The same edit is used for all the rows, so a result left over from the row before would
        // show.
        counter::recalculate(edit, t.places);
        EXPECT_EQ(edit.amount, t.amount) << t.price.toStdString() << " x " << t.quantity.toStdString();
        EXPECT_EQ(edit.percent, t.percent) << t.price.toStdString() << " x " << t.quantity.toStdString();
    }
    edit.discount = QStringLiteral("0");
    edit.percent = QStringLiteral("0");
    // Without a discount there is no second price to show, so the result is empty and not the text
    // of the price.
    EXPECT_FALSE(counter::discountedPriceText(edit, 2).has_value());
}

// One save, described by the stock and cart before it, what is typed, and what is left afterwards.
// The members from answer on have defaults, and a case names them in order up to the last one it
// changes.
struct SaveCase {
    const char* name;
    double stock;
    double packs;              // boxes of 6 in stock; 0: not sold from a box
    QList<double> lines;       // the product's lines, the edited one first
    QString typed;             // the quantity typed
    LineSaveOutcome outcome;
    qint64 asked;              // packs the question named; 0: not asked
    double lineAfter;          // the edited line's quantity afterwards
    double stockAfter;
    double packsAfter;
    // The reply to the pack question. It has no effect in a case that is not asked.
    bool answer = true;
    // Above 0 this puts the state in edit mode with that quantity already on the invoice. It is
    // added to the stock on hand: 5 in stock and 2 saved let 7 through and refuse 7.5.
    double saved = 0;          // the product on the invoice under edit
    QString unit = QStringLiteral("قطعة");
    bool returnMode = false;
    bool blockOutOfStock = true;
    // The cost is compared with the price of 10 less the discount.
    double cost = 5;
    QString discount = QStringLiteral("0");
    int places = 2;
};

// GoogleTest finds this function through the namespace of SaveCase and prints the case's name when
// it fails. Without it the value would be shown as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// Derives from the plain fixture to share its helpers, and adds the parameter.
class LineEditorSaveTest : public LineEditorTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(LineEditorSaveTest, TestsTheStockOpensPacksAndWritesTheLine)
{
    const SaveCase& c = GetParam();
    const qint64 boxId = c.packs > 0 ? box(c.packs) : 0;
    const qint64 id = piece(boxId, c.stock, c.cost);
    // Must come before the lines are added, since the cart line takes its product row from the
    // table at that moment.
    support::query(QStringLiteral("UPDATE products2 SET price_unit = ? WHERE product_id = ?"), {c.unit, id});

    ShopState state;
    state.decimalplaces = c.places;
    state.blockOutOfStock = c.blockOutOfStock;
    state.returnMode = c.returnMode;
    // With more than one line the product must not be joined into a single one.
    state.duplicateLines = c.lines.size() > 1;
    // Goes from the last to the first, because with duplicateLines each new line goes to the
    // front. For {1, 3} the 3 is added first, then the 1 takes index 0, where the edited line is
    // expected.
    for (int i = int(c.lines.size()) - 1; i >= 0; --i)
        add(state, id, c.lines.at(i));
    if (c.saved > 0) {
        state.editMode = true;
        // Stands in for the lines that opening a saved invoice would load. The product and its
        // quantity are filled in and nothing more.
        state.loadedLines = {{{QStringLiteral("product_id"), id}, {QStringLiteral("product_quantity"), c.saved}}};
    }

    counter::LineEdit edit = open(state, 0);
    edit.quantity = c.typed;
    edit.discount = c.discount;
    const counter::LineSaved saved = save(state, edit, c.answer);
    EXPECT_EQ(saved.outcome, c.outcome);
    EXPECT_EQ(m_asked, c.asked);
    if (c.asked > 0) {
        // The question names the line's own unit, not the box's.
        EXPECT_EQ(m_askedUnit, c.unit);
    }
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).quantity, c.lineAfter);
    // The other lines count in the stock test but must come out of the save unchanged.
    for (int i = 1; i < c.lines.size(); ++i)
        EXPECT_DOUBLE_EQ(state.cartLines.at(i).quantity, c.lines.at(i));
    // Writing the line takes nothing from the stock, so 5 stays 5 even when 5 are put on the line.
    // Opening packs is what moves it.
    EXPECT_DOUBLE_EQ(stockOf(id), c.stockAfter);
    if (boxId != 0) {
        EXPECT_DOUBLE_EQ(stockOf(boxId), c.packsAfter);
    }
}

// In the worked example 10 typed against 3 pieces leaves 7 missing, which takes 2 boxes: the
// pieces go to 3 + 12 = 15 and the boxes to 2. With another line of 3, typing 7 leaves the same 7
// missing. One box would not cover it, so nothing is asked and the save is short. On the cost side
// 10 less 3 equals the cost of 7 and passes, while 10 less 3.01 does not. The cut of 10.239 gives
// 10.23, where rounding would give 10.24.
INSTANTIATE_TEST_SUITE_P(
    Carts, LineEditorSaveTest,
    ::testing::Values(
        SaveCase{"equalToTheStockPasses", 5, 0, {1}, QStringLiteral("5"), LineSaveOutcome::Saved, 0, 5, 5, 0},
        SaveCase{"beyondTheStockIsRefused", 5, 0, {1}, QStringLiteral("5.001"), LineSaveOutcome::Short, 0, 1, 5, 0},
        // Each scan on its own line: the other line's 3 count.
        SaveCase{"otherLinesCount", 5, 0, {1, 3}, QStringLiteral("3"), LineSaveOutcome::Short, 0, 1, 5, 0},
        SaveCase{"otherLinesWithinTheStock", 5, 0, {1, 3}, QStringLiteral("2"), LineSaveOutcome::Saved, 0, 2, 5, 0},
        SaveCase{"editedInvoiceCountsAsAvailable", 5, 0, {1}, QStringLiteral("7"), LineSaveOutcome::Saved, 0, 7, 5, 0,
                 true, 2},
        SaveCase{"editedInvoiceOnlyUpToItsQuantity", 5, 0, {1}, QStringLiteral("7.5"), LineSaveOutcome::Short, 0, 1,
                 5, 0, true, 2},
        // The worked example: 2 in the cart, 3 pieces, 4 boxes of 6.
        SaveCase{"packsAskedByTheirCount", 3, 4, {2}, QStringLiteral("10"), LineSaveOutcome::Saved, 2, 10, 15, 2},
        SaveCase{"packsDeclinedChangeNothing", 3, 4, {2}, QStringLiteral("10"), LineSaveOutcome::Declined, 2, 2, 3,
                 4, false},
        // After an opening the quantity is cut to the money's decimals.
        SaveCase{"packQuantityCutToTheDecimals", 3, 4, {2}, QStringLiteral("10.239"), LineSaveOutcome::Saved, 2,
                 10.23, 15, 2},
        SaveCase{"typedQuantityKeptWithoutAnOpening", 5, 0, {1}, QStringLiteral("1.239"), LineSaveOutcome::Saved, 0,
                 1.239, 5, 0},
        // The cost test refuses after the opening: the packs stay opened.
        SaveCase{"costRefusedAfterOpening", 3, 4, {2}, QStringLiteral("10"), LineSaveOutcome::BelowCost, 2, 2, 15, 2,
                 true, 0, QStringLiteral("قطعة"), false, true, 9, QStringLiteral("2")},
        // The other line's 3 count in the packs too: 7 more than 3 pieces.
        SaveCase{"packsCoverTheOtherLines", 3, 4, {2, 3}, QStringLiteral("7"), LineSaveOutcome::Saved, 2, 7, 15, 2},
        SaveCase{"tooFewPacksGoToTheStockTest", 3, 1, {1}, QStringLiteral("10"), LineSaveOutcome::Short, 0, 1, 3, 1},
        SaveCase{"serviceIsNeverShort", 0, 0, {1}, QStringLiteral("50"), LineSaveOutcome::Saved, 0, 50, 0, 0, true, 0,
                 QStringLiteral("خدمة")},
        SaveCase{"latinServiceIsNeverShort", 0, 0, {1}, QStringLiteral("50"), LineSaveOutcome::Saved, 0, 50, 0, 0, true,
                 0, QStringLiteral("Service")},
        SaveCase{"returnModeIsNeverShort", 0, 0, {1}, QStringLiteral("50"), LineSaveOutcome::Saved, 0, 50, 0, 0, true,
                 0, QStringLiteral("قطعة"), true},
        SaveCase{"withoutTheStockRule", 0, 0, {1}, QStringLiteral("50"), LineSaveOutcome::Saved, 0, 50, 0, 0, true, 0,
                 QStringLiteral("قطعة"), false, false},
        SaveCase{"priceEqualToCostPlusDiscountPasses", 5, 0, {1}, QStringLiteral("2"), LineSaveOutcome::Saved, 0, 2,
                 5, 0, true, 0, QStringLiteral("قطعة"), false, true, 7, QStringLiteral("3")},
        SaveCase{"belowCostKeepsTheLine", 5, 0, {1}, QStringLiteral("2"), LineSaveOutcome::BelowCost, 0, 1, 5, 0,
                 true, 0, QStringLiteral("قطعة"), false, true, 7, QStringLiteral("3.01")}));

// The opening of packs outlives a refusal by the cost test, so the next try must find those pieces
// and not open boxes again.
TEST_F(LineEditorTest, SavingAgainAfterACorrectedPriceNeedsNoMorePacks)
{
    const qint64 boxId = box(4);
    const qint64 id = piece(boxId, 3, 9);
    ShopState state;
    state.blockOutOfStock = true;
    add(state, id, 2);

    counter::LineEdit edit = open(state, 0);
    edit.quantity = QStringLiteral("10");
    // Below the cost of 9, so the first save is refused, but after the question was answered and 2
    // boxes were opened.
    edit.price = QStringLiteral("8");
    EXPECT_EQ(save(state, edit).outcome, LineSaveOutcome::BelowCost);
    EXPECT_EQ(m_asked, 2);
    // The same edit is corrected and saved again, as when the editor stays open after a refusal.
    // The stock is now 15 and covers the 10.
    edit.price = QStringLiteral("9.5");
    EXPECT_EQ(save(state, edit).outcome, LineSaveOutcome::Saved);
    EXPECT_EQ(m_asked, 0);
    EXPECT_DOUBLE_EQ(stockOf(id), 15.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 2.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).quantity, 10.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 9.5);
}

// The boxes were enough when the question was put, so the opening has to test the box stock again
// when it writes, not rely on the earlier reading.
TEST_F(LineEditorTest, BoxesSoldMeanwhileOpenNothing)
{
    const qint64 boxId = box(2);
    const qint64 id = piece(boxId, 3);
    ShopState state;
    add(state, id, 1);
    counter::LineEdit edit = open(state, 0);
    edit.quantity = QStringLiteral("10");
    // Another workstation sells a box while the question is open.
    auto saved = counter::saveLineEdit(m_db, state, edit, {true, true}, [&](qint64, const QString&) {
        support::query(QStringLiteral("UPDATE products2 SET product_quantity = 1 WHERE product_id = ?"), {boxId});
        return true;
    });
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure().key, QStringLiteral("LessQunt"));
    // All or nothing: the remaining box is not opened on its own, and the line keeps its quantity.
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).quantity, 1.0);
    EXPECT_DOUBLE_EQ(stockOf(id), 3.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 1.0);
}

TEST_F(LineEditorTest, RefusesBeforeAnyChangeWhatThePostingWouldRefuse)
{
    const qint64 boxId = box(4);
    // With a cost of 0 and selling below cost allowed, the cost test cannot be what refuses these
    // cases.
    const qint64 id = piece(boxId, 3, 0);
    ShopState state;
    state.allowBelowCost = true;
    add(state, id, 2);

    // The field tells which of the three texts is at fault, the key which message to show for it.
    struct Case {
        QString price, quantity, discount;
        LineField field;
        QString key;
    };
    // Each quantity is beyond the stock: a save that read it too late would
    // already have opened boxes.
    const Case cases[] = {
        {QString(), QStringLiteral("10"), QStringLiteral("0"), LineField::Price, QStringLiteral("priceNotValid")},
        {QStringLiteral("abc"), QStringLiteral("10"), QStringLiteral("0"), LineField::Price,
         QStringLiteral("priceNotValid")},
        {QStringLiteral("-0.01"), QStringLiteral("10"), QStringLiteral("0"), LineField::Price,
         QStringLiteral("priceNotValid")},
        {QStringLiteral("1e17"), QStringLiteral("10"), QStringLiteral("0"), LineField::Price,
         QStringLiteral("numberTooLarge")},
        {QStringLiteral("10"), QString(), QStringLiteral("0"), LineField::Quantity, QStringLiteral("quantityNotValid")},
        {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), LineField::Quantity,
         QStringLiteral("quantityNotValid")},
        {QStringLiteral("10"), QStringLiteral("-10"), QStringLiteral("0"), LineField::Quantity,
         QStringLiteral("quantityNotValid")},
        {QStringLiteral("10"), QStringLiteral("0.0004"), QStringLiteral("0"), LineField::Quantity,
         QStringLiteral("quantityNotValid")},
        {QStringLiteral("10"), QStringLiteral("x10"), QStringLiteral("0"), LineField::Quantity,
         QStringLiteral("quantityNotValid")},
        {QStringLiteral("10"), QStringLiteral("1e12"), QStringLiteral("0"), LineField::Quantity,
         QStringLiteral("numberTooLarge")},
        // The amount of the line would lose its last decimal.
        {QStringLiteral("9999999999"), QStringLiteral("10000"), QStringLiteral("0"), LineField::Quantity,
         QStringLiteral("numberTooLarge")},
        {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("-1"), LineField::Discount,
         QStringLiteral("discountNotValid")},
        {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10.01"), LineField::Discount,
         QStringLiteral("discountNotValid")},
        {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("two"), LineField::Discount,
         QStringLiteral("discountNotValid")},
    };
    // The cart and the stock are shared by all the cases, so a refusal that changed anything would
    // also upset the cases after it. When a price and a quantity are each accepted but their
    // product is too large, the quantity is the field named.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.toStdString() + " / " + c.quantity.toStdString() + " / " + c.discount.toStdString());
        // Opened anew each time, so the texts not under test start from the unchanged line.
        counter::LineEdit edit = open(state, 0);
        edit.price = c.price;
        edit.quantity = c.quantity;
        edit.discount = c.discount;
        const counter::LineSaved saved = save(state, edit);
        EXPECT_EQ(saved.outcome, LineSaveOutcome::Invalid);
        EXPECT_EQ(saved.field, c.field);
        EXPECT_EQ(saved.messageKey, c.key);
        // No question may come up, since a yes to it would open boxes for a line that is then
        // refused.
        EXPECT_EQ(m_asked, 0);
        EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 10.0);
        EXPECT_DOUBLE_EQ(state.cartLines.at(0).quantity, 2.0);
        EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 0.0);
        EXPECT_DOUBLE_EQ(stockOf(id), 3.0);
        EXPECT_DOUBLE_EQ(stockOf(boxId), 4.0);
    }
    // A discount equal to the price gives the line away, which is allowed.
    counter::LineEdit edit = open(state, 0);
    // The limit itself: 10.00 passes where 10.01 was refused. The quantity is still 2, within the
    // 3 pieces, so no packs are involved.
    edit.discount = QStringLiteral("10");
    EXPECT_EQ(save(state, edit).outcome, LineSaveOutcome::Saved);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 10.0);
}

TEST_F(LineEditorTest, WritesTheTypedPriceWithItsTaxAndTheLevelPriceOnTheEditedLine)
{
    const qint64 rate = support::addTaxRate(19);
    Product p;
    p.barcode = 1;
    p.price = 10.0;
    p.price2 = 12.0;
    p.stock = 50;
    p.tax = rate;
    const qint64 id = support::newProduct(p);
    ShopState state;
    // Two lines of one product show whether the save finds its line by the index or by the
    // product. Finding it by the product would change the first line instead.
    state.duplicateLines = true;
    add(state, id, 1);
    add(state, id, 4);
    // The line added last went to the front, so the first one, with quantity 1, is now at index 1.
    // The rest of the test is built on that order.
    ASSERT_DOUBLE_EQ(state.cartLines.at(1).quantity, 1.0);

    // The second line of the product is edited, at the second level.
    counter::LineEdit edit = open(state, 1);
    // The level chosen here decides which price column of the line's product row the save will
    // write.
    counter::chooseLevel(state, edit, 2);
    EXPECT_EQ(edit.price, QStringLiteral("12.00"));
    // One decimal more than the money has, to tell three treatments apart: the line keeps 12.345
    // as typed, the tax is worked out from a cut price, and the level price is rounded to 12.35.
    edit.price = QStringLiteral("12.345");
    edit.quantity = QStringLiteral("3");
    edit.discount = QStringLiteral("0.5");
    ASSERT_EQ(save(state, edit).outcome, LineSaveOutcome::Saved);

    const CartLine& line = state.cartLines.at(1);
    EXPECT_DOUBLE_EQ(line.ppp, 12.345);
    EXPECT_DOUBLE_EQ(line.quantity, 3.0);
    EXPECT_DOUBLE_EQ(line.rimis, 0.5);
    // The tax of one piece belongs to the new price: 12.34 x 19 %, cut.
    EXPECT_DOUBLE_EQ(line.Tax, 2.34);
    EXPECT_DOUBLE_EQ(line.product.real(QStringLiteral("product_price2")), 12.35);
    // The first line keeps its own prices.
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 10.0);
    // Still 19 percent of the old price of 10.
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).Tax, 1.9);
    // Each line has its own copy of the product row, so the new level price does not reach the
    // other line of the same product.
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).product.real(QStringLiteral("product_price2")), 12.0);
}

TEST_F(LineEditorTest, WithoutARightThePriceOrDiscountStaysAsItWas)
{
    const qint64 rate = support::addTaxRate(10);
    Product p;
    p.barcode = 1;
    p.price = 10.0;
    p.price2 = 12.0;
    p.stock = 50;
    p.tax = rate;
    const qint64 id = support::newProduct(p);
    ShopState state;
    // Prices the line at 12, while the editor opens on the first level, whose price is 10. The
    // later check on product_price depends on this difference.
    state.priceLevel = 2;
    add(state, id, 1);
    state.cartLines[0].rimis = 1;

    // The first value is the right to change the price, the second the right to change the
    // discount.
    const counter::LineRights noPrice{false, true};
    counter::LineEdit edit = open(state, 0);
    edit.price = QStringLiteral("5");
    // Refused as a whole and not saved with the old price, so the user learns that the price was
    // not taken.
    EXPECT_EQ(save(state, edit, true, noPrice).outcome, LineSaveOutcome::NotPermitted);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 12.0);

    // The quantity and discount still save; no price is written, the first
    // level's neither.
    edit = open(state, 0);
    edit.quantity = QStringLiteral("4");
    edit.discount = QStringLiteral("2");
    EXPECT_EQ(save(state, edit, true, noPrice).outcome, LineSaveOutcome::Saved);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 12.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).Tax, 1.2);
    // The first level is the one selected, so writing the line's price of 12 here would overwrite
    // that level's 10.
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).product.real(QStringLiteral("product_price")), 10.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).quantity, 4.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 2.0);

    // The other way round: a changed discount is refused, but a new price saves as long as the
    // discount text stays at 2.
    const counter::LineRights noDiscount{true, false};
    edit = open(state, 0);
    edit.discount = QStringLiteral("3");
    EXPECT_EQ(save(state, edit, true, noDiscount).outcome, LineSaveOutcome::NotPermitted);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 2.0);
    edit = open(state, 0);
    edit.price = QStringLiteral("11");
    EXPECT_EQ(save(state, edit, true, noDiscount).outcome, LineSaveOutcome::Saved);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).ppp, 11.0);
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 2.0);
}

// The lock makes a difference only when nobody is logged in: everything is allowed without it and
// nothing with it. An administrator, a user with the flags and a user without them get the same
// answer either way.
TEST_F(LineEditorTest, PriceAndDiscountRightsLeaveTheLockOut)
{
    support::addUser(QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("pw"));
    enum class Who { Nobody, Admin, UserWithFlag, UserWithout };
    // The inputs are the lock, the login and the shop's own switch; the last two values are the
    // rights expected.
    struct Case {
        bool lock;
        Who who;
        bool allowPriceChange;
        bool price;
        bool discount;
    };
    // The last two cases show that the shop's switch takes away the price right even from an
    // administrator, and leaves the discount right as it was.
    const Case cases[] = {
        {false, Who::Nobody, true, true, true},        {false, Who::Admin, true, true, true},
        {false, Who::UserWithFlag, true, true, true},  {false, Who::UserWithout, true, false, false},
        {true, Who::Nobody, true, false, false},       {true, Who::Admin, true, true, true},
        {true, Who::UserWithFlag, true, true, true},   {true, Who::UserWithout, true, false, false},
        // The shop does not allow price changes: nobody changes a price.
        {false, Who::Admin, false, false, true},       {true, Who::UserWithFlag, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " who " << int(c.who) << " prices "
                                        << c.allowPriceChange);
        // The two flags are passed by address and set by the login helper. The other users are
        // told apart by its second value, somebody logged in or not, and its third, 1 for an
        // administrator.
        if (c.who == Who::UserWithFlag)
            support::loginCase(c.lock, true, 0, {&pos::salison3, &pos::salison4});
        else
            support::loginCase(c.lock, c.who != Who::Nobody, c.who == Who::Admin ? 1 : 0);
        ShopState state;
        state.allowPriceChange = c.allowPriceChange;
        // The rights are worked out from the globals set by the login and from allowPriceChange in
        // the state, so the login has to come first.
        const counter::LineRights rights = counter::lineRights(state);
        EXPECT_EQ(rights.price, c.price);
        EXPECT_EQ(rights.discount, c.discount);
    }
}

} // namespace
