// The postings of a purchase on a real data file: invoice, lines, stock and
// prices, the supplier's balance, payment rows, surpluses and the cash box,
// for every branch of the Pay dialog's save, for purchase orders and for
// confirm-and-print; refusals and failures leave every table as it was.
#include "purchasefixture.h"

#include "domain/purchases/branches.h"
#include "domain/purchases/posting.h"

namespace {

using namespace purchasetest;
using purchases::PurchaseInput;
using purchases::codes::PayType;

// Gives one string for each row, its fields joined by "|". NULL reads as "null" and an empty text
// as nothing between two bars, so the expected strings below tell the two apart.
QStringList rows(const char* sql)
{
    return support::rowLines(QString::fromUtf8(sql));
}

// The expected header strings follow this column order. Type 5 is cash, 4 term and 3 card; paye is
// what is paid, rest what is still owed (negative when overpaid), rimis the discount, and moard_id
// the supplier, 0 for none.
const char* headerSql = "SELECT factb_id, fact_type, total, paye, rest, rimis, byn, moard_id FROM factb ORDER BY factb_id";
// In rowid order, the order of writing, so the expected lines follow the order of the basket.
const char* linesSql = "SELECT factb_id, product_id, product_cost, cost_total, product_quantity FROM buyprod ORDER BY rowid";
// The fresh file holds 10 Milk at cost 10, 50 Bread at cost 2, and the service Repair with stock 0
// and cost 30; the sums below start from these.
const char* stockSql = "SELECT product_id, product_quantity, price_cost, product_price FROM products2 ORDER BY product_id";

// Fixture for both ways to post: savePurchase through post() and confirmAndprint through
// postAtOnce(). These two are for postings that must succeed. Tests of refusals call the purchase
// functions directly, since the helpers would report the refusal itself as a failure.
class PurchasePostingTest : public PurchaseFileTest {
protected:
    purchases::PurchasePosted post(const PurchaseInput& in)
    {
        auto posted = purchases::savePurchase(m_db, in);
        EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.failure().detail.toStdString() + " "
                                                             + posted.failure().key.toStdString());
        // After a failure the caller gets an empty result, so the checks that follow still run and
        // add their own messages.
        return posted.valueOr({});
    }
    purchases::PurchasePosted postAtOnce(const PurchaseInput& in)
    {
        auto posted = purchases::confirmAndprint(m_db, in);
        EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.failure().detail.toStdString());
        return posted.valueOr({});
    }
    // The same purchase posted again over invoice `id`.
    static PurchaseInput again(PurchaseInput in, qint64 id)
    {
        // The input is taken by value, so the caller's own copy stays a new purchase and can be
        // posted or changed again.
        in.editedId = id;
        return in;
    }
};

TEST_F(PurchasePostingTest, CashPaidExactlyWritesLinesRaisesStockTakesPricesAndPaysFromTheBox)
{
    // The quantity is cut to three decimals and not rounded: 2.34567 becomes 2.345. The line is
    // then 2.345 x 12 = 28.14, and with Bread at 6 and Repair at 35 the total is 69.14, exactly
    // what is paid.
    purchases::BasketLine milk = line(Milk, 2.34567, 12);
    // Sale price 1 is the one kept in product_price, so Milk must show 25 there after the posting.
    milk.setPrice(1, 25);
    const PurchaseInput in = purchase({milk, line(Bread, 3), line(Repair, 1, 35)}, PayType::Cash, 69.14);
    const purchases::PurchasePosted posted = post(in);

    EXPECT_EQ(posted.savedNumber, 1);
    EXPECT_EQ(rows(headerSql), QStringList{QStringLiteral("1|5|69.14|69.14|0.0|0.0|n|0")});
    EXPECT_EQ(rows(linesSql), (QStringList{QStringLiteral("1|1|12.0|28.14|2.345"), QStringLiteral("1|2|2.0|6.0|3.0"),
                                           QStringLiteral("1|3|35.0|35.0|1.0")}));
    // The service keeps its stock and its record.
    EXPECT_EQ(rows(stockSql), (QStringList{QStringLiteral("1|12.345|12.0|25.0"), QStringLiteral("2|53.0|2.0|20.0"),
                                           QStringLiteral("3|0.0|30.0|20.0")}));
    // The journal row names the table and the number of the invoice it pays, which ties the money
    // to invoice 1. Its amount is what leaves the box: 1000 - 69.14 = 930.86.
    EXPECT_EQ(support::journalRows(), QStringList{QStringLiteral("69.14|2024-06-01|11:20:00|2|n|factb|1")});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 930.86);
    // An exact cash payment is recorded in the header and the journal alone; tasdidfactb stays
    // empty.
    EXPECT_EQ(integer("SELECT count(*) FROM tasdidfactb"), 0);
    EXPECT_TRUE(integer("SELECT buyprod_id IS NULL FROM factb"));

    freshFile();
    // The same purchase with the cash box switched off: it is posted, but no journal row is
    // written and the balance stays at 1000.
    PurchaseInput off = in;
    off.cashBoxOn = false;
    post(off);
    EXPECT_TRUE(support::journalRows().isEmpty());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000);
}

TEST_F(PurchasePostingTest, TermSetsTheSupplierDebtAgainstWhatIsOwedAndRecordsIt)
{
    // A negative rasrec means that the supplier owes the shop. Only such a balance can be set
    // against a term invoice; a positive one is left as it is.
    struct Case {
        double rasrec;
        double paid;
        const char* header;
        QStringList payments;
        double rasrecAfter;
        double box;
    };
    // The invoice is 100 x 10 = 1000. With 200 paid, 800 is open: a debt of 300 covers part,
    // leaving paye 500, rest 500 and balance 0, while a debt of 1000 gives only the 800 needed and
    // stays at -200. The part from the debt is a "bsd" row, written before the "bs" row of the
    // cash. With nothing paid and no debt, no payment row is written at all.
    const QList<Case> cases{
        {-300, 200, "1|4|1000.0|500.0|500.0|0.0|n|1",
         {QStringLiteral("1|300.0|0|bsd"), QStringLiteral("1|200.0|0|bs")}, 0, 800},
        {-1000, 200, "1|4|1000.0|1000.0|0.0|0.0|n|1",
         {QStringLiteral("1|800.0|0|bsd"), QStringLiteral("1|200.0|0|bs")}, -200, 800},
        {0, 0, "1|4|1000.0|0.0|1000.0|0.0|n|1", {}, 0, 1000},
        {50, 100, "1|4|1000.0|100.0|900.0|0.0|n|1", {QStringLiteral("1|100.0|0|bs")}, 50, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rasrec);
        // Each case starts on a new file, so the invoice and the supplier are both number 1, as
        // the expected strings assume.
        freshFile();
        const qint64 s = support::addSupplier(QStringLiteral("Sup"), c.rasrec);
        post(forSupplier(purchase({line(Milk, 100)}, PayType::Term, c.paid), s, QStringLiteral("Sup")));
        EXPECT_EQ(rows(headerSql), QStringList{QString::fromUtf8(c.header)});
        EXPECT_EQ(rows("SELECT factb_id, amount, sandid, byn FROM tasdidfactb ORDER BY id"), c.payments);
        EXPECT_DOUBLE_EQ(real("SELECT rasrec FROM resc"), c.rasrecAfter);
        EXPECT_DOUBLE_EQ(support::cashBalance(), c.box);
        // The journal holds the cash paid and never the part covered by the debt, because that
        // part does not leave the box. Its text names the term invoice in place of the purchase's
        // note, and with nothing paid there is no row.
        const QStringList journal = c.paid > 0
            ? QStringList{QStringLiteral("%1|2024-06-01|11:20:00|2|تسديد فاتورة اجل رقم 1|factb|1").arg(money::decimalText(c.paid))}
            : QStringList{};
        EXPECT_EQ(support::journalRows(), journal);
    }
}

TEST_F(PurchasePostingTest, CashOverpaidSpreadsTheSurplusOverOlderInvoicesThenTheBalance)
{
    // links holds the rows of tasdidfactbfromfact as older invoice, paying invoice and amount. The
    // paying invoice is the new one, so its number is one more than the count of older invoices.
    struct Case {
        const char* name;
        double rasrec;
        QList<double> olderRests;
        bool newSupplier;
        QStringList olderAfter; // rest|paye of each older invoice
        QStringList links;
        double rasrecAfter;
    };
    // The purchase is 70 x 10 = 700 and 1000 is paid, so 300 is left over. With older rests of 200
    // and 250, the first is cleared and the second gets 100, leaving 150. With one rest of 100,
    // the other 200 goes onto the balance as -200. If the supplier already owes 50, the older
    // invoice is passed over and the whole 300 joins the balance: -350.
    const QList<Case> cases{
        {"two older invoices", 0, {200, 250}, false, {QStringLiteral("0.0|200.0"), QStringLiteral("150.0|100.0")},
         {QStringLiteral("1|3|200.0"), QStringLiteral("2|3|100.0")}, 0},
        {"one smaller invoice", 0, {100}, false, {QStringLiteral("0.0|100.0")}, {QStringLiteral("1|2|100.0")}, -200},
        {"an invoice of the whole surplus", 0, {300}, false, {QStringLiteral("0.0|300.0")}, {QStringLiteral("1|2|300.0")},
         0},
        {"a supplier who owes the shop", -50, {200}, false, {QStringLiteral("200.0|0.0")}, {}, -350},
        {"a new supplier", 0, {}, true, {}, {}, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        PurchaseInput in = purchase({line(Milk, 70)}, PayType::Cash, 1000);
        // An overpaid cash purchase needs this switch; without it the posting is refused with
        // purchaseSurplusBoxNeeded, as RefusalsWriteNothing checks.
        in.surplusToBalance = true;
        if (c.newSupplier) {
            // A name with no supplier picked makes the posting create the supplier, who then
            // starts with the surplus as a balance of -300.
            in.supplierName = QStringLiteral("New");
        } else {
            const qint64 s = support::addSupplier(QStringLiteral("Sup"), c.rasrec);
            // Added before the purchase is posted and in list order, so the invoices get rising
            // numbers and the surplus reaches them in that order.
            for (double rest : c.olderRests)
                support::addPurchase(s, rest, rest);
            in = forSupplier(in, s, QStringLiteral("Sup"));
        }
        const purchases::PurchasePosted posted = post(in);
        // The header keeps the whole surplus as a negative rest, wherever it went. What became of
        // it can be read only from the links and the supplier's balance.
        EXPECT_DOUBLE_EQ(real("SELECT rest FROM factb WHERE factb_id = ?", {posted.savedNumber}), -300);
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM factb WHERE factb_id <> ? ORDER BY factb_id"),
                                    {posted.savedNumber}),
                  c.olderAfter);
        EXPECT_EQ(rows("SELECT factb_id, fromfactb_id, amount FROM tasdidfactbfromfact ORDER BY id"), c.links);
        EXPECT_DOUBLE_EQ(real("SELECT rasrec FROM resc"), c.rasrecAfter);
        // One journal row holds the full 1000. Spreading the surplus moves no more cash, so the
        // box goes from 1000 to 0 and not below.
        EXPECT_EQ(support::journalRows(),
                  QStringList{QStringLiteral("1000.0|2024-06-01|11:20:00|2|n|factb|%1").arg(posted.savedNumber)});
        EXPECT_DOUBLE_EQ(support::cashBalance(), 0);
        EXPECT_EQ(integer("SELECT count(*) FROM tasdidfactb"), 0);
    }
}

TEST_F(PurchasePostingTest, CardAndChequeMoveNoMoney)
{
    for (PayType type : {PayType::Card, PayType::Cheque}) {
        freshFile();
        // 10 x 10 = 100 less a discount of 15 is 85. The header keeps the total before the
        // discount, so rest is 100 - 15 - 85 = 0.
        PurchaseInput in = purchase({line(Milk, 10)}, type, 85);
        in.discount = 15;
        post(in);
        EXPECT_EQ(rows(headerSql), QStringList{QStringLiteral("1|%1|100.0|85.0|0.0|15.0|n|0").arg(int(type))});
        EXPECT_TRUE(support::journalRows().isEmpty());
        EXPECT_EQ(integer("SELECT count(*) FROM tasdidfactb"), 0);
        // Stock rises from 10 to 20 as for any other purchase; only the money side is skipped.
        EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 20);
    }
}

TEST_F(PurchasePostingTest, RefusalsWriteNothing)
{
    // A refusal carries either a key or a finished text. Each case fills one and leaves the other
    // empty, and both are compared below.
    struct Case {
        const char* name;
        std::function<void(PurchaseInput&, qint64 supplier)> change;
        QString key;
        QString text;
    };
    const QString paidBelow = purchases::paidBelowText;
    const QString paidAtLeast = purchases::paidAtLeastText;
    // Each case starts from a valid cash purchase of 100, paid in full, and changes only what its
    // refusal needs. Amounts such as 99.99, 100.01 and a discount of 100.01 lie one hundredth past
    // the limit. The quantity 0.0004 is above zero as typed but becomes 0 when cut to three
    // decimals.
    const QList<Case> cases{
        {"cash paid less", [](PurchaseInput& in, qint64) { in.paid = 50; }, {}, paidBelow},
        {"cash overpaid without the box", [](PurchaseInput& in, qint64) { in.paid = 150; },
         QStringLiteral("purchaseSurplusBoxNeeded"), {}},
        {"cash overpaid without a supplier",
         [](PurchaseInput& in, qint64) {
             in.paid = 150;
             in.surplusToBalance = true;
             // Both the id and the name have to go, because a typed name alone is enough to find
             // or create a supplier. Without either, the surplus of 50 has no balance to go to.
             in.pickedSupplierId = 0;
             in.supplierName.clear();
         },
         QStringLiteral("purchaseSupplierRequired"), {}},
        {"term paid in full", [](PurchaseInput& in, qint64) { in.payType = PayType::Term; }, {}, paidAtLeast},
        {"term without a supplier",
         [](PurchaseInput& in, qint64) {
             in.payType = PayType::Term;
             // Less than the total, since a term purchase paid in full would be refused for that
             // and never show the missing supplier.
             in.paid = 0;
             in.pickedSupplierId = 0;
             in.supplierName.clear();
         },
         QStringLiteral("purchaseSupplierRequired"), {}},
        {"term for a new supplier without the right",
         [](PurchaseInput& in, qint64) {
             in.payType = PayType::Term;
             in.paid = 0;
             in.pickedSupplierId = 0;
             // No supplier has this name, so the posting would have to create one. A term invoice
             // cannot do without its supplier, so the missing right refuses the whole purchase; a
             // cash purchase goes on without one, as the next test shows.
             in.supplierName = QStringLiteral("Someone new");
             in.mayAddSupplier = false;
         },
         QStringLiteral("Notacess"), {}},
        {"card paid less", [](PurchaseInput& in, qint64) { in.payType = PayType::Card, in.paid = 99.99; }, {}, paidBelow},
        {"cheque paid more", [](PurchaseInput& in, qint64) { in.payType = PayType::Cheque, in.paid = 100.01; },
         QStringLiteral("purchaseOverpaid"), {}},
        {"negative discount", [](PurchaseInput& in, qint64) { in.discount = -1; }, QStringLiteral("saleAmountInvalid"), {}},
        {"discount above the total", [](PurchaseInput& in, qint64) { in.discount = 100.01; },
         QStringLiteral("saleAmountInvalid"), {}},
        {"negative paid", [](PurchaseInput& in, qint64) { in.paid = -100; }, QStringLiteral("saleAmountInvalid"), {}},
        {"paid too large", [](PurchaseInput& in, qint64) { in.paid = 1e14; }, QStringLiteral("amountTooLarge"), {}},
        {"quantity 0", [](PurchaseInput& in, qint64) { in.lines[0].setQuantity(0.0004); },
         QStringLiteral("saleQuantityInvalid"), {}},
        {"negative quantity", [](PurchaseInput& in, qint64) { in.lines[0].setQuantity(-1); },
         QStringLiteral("saleQuantityInvalid"), {}},
        {"quantity too large", [](PurchaseInput& in, qint64) { in.lines[0].setQuantity(1e13); },
         QStringLiteral("quantityTooLarge"), {}},
        {"negative cost", [](PurchaseInput& in, qint64) { in.lines[0].setCost(-1); }, QStringLiteral("priceInvalid"), {}},
        {"sale price too large", [](PurchaseInput& in, qint64) { in.lines[0].setPrice(3, 1e14); },
         QStringLiteral("priceInvalid"), {}},
        {"a product deleted meanwhile", [](PurchaseInput& in, qint64) { in.lines[0].set(QStringLiteral("product_id"), 99); },
         QStringLiteral("productGone"), {}},
        {"a supplier deleted meanwhile", [](PurchaseInput& in, qint64 s) { in.pickedSupplierId = s + 1; },
         QStringLiteral("supplierNotFound"), {}},
        {"an empty basket", [](PurchaseInput& in, qint64) { in.lines.clear(); }, QStringLiteral("Emptycart"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        // The supplier owes 20 and has an open invoice of 40, so a refusal that came too late
        // could already have changed a balance or an older invoice, and the snapshot would show
        // it.
        const qint64 s = support::addSupplier(QStringLiteral("Sup"), -20);
        support::addPurchase(s, 40, 40);
        PurchaseInput in = forSupplier(purchase({line(Milk, 10)}, PayType::Cash, 100), s, QStringLiteral("Sup"));
        // The supplier's id is passed in so that a case can pick s + 1, an id that no supplier in
        // this file has.
        c.change(in, s);
        // Taken after the input is changed and just before posting, so any difference afterwards
        // comes from savePurchase.
        const QString before = snapshot();
        auto posted = purchases::savePurchase(m_db, in);
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().key, c.key);
        EXPECT_EQ(posted.failure().text, c.text);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(PurchasePostingTest, TheSupplierIsPickedFoundByTheNameTypedOrMade)
{
    const qint64 known = support::addSupplier(QStringLiteral("Known"), 0);

    // Typed, not picked: the supplier of that name, not a second one.
    purchases::PurchasePosted posted = post(forSupplier(purchase({line(Milk, 1)}, PayType::Cash, 10), 0,
                                                        QStringLiteral("Known")));
    // The id is found from the name, though 0 was given as the one picked. A second "Known" would
    // also show in the list of suppliers below.
    EXPECT_EQ(posted.supplierId, known);
    EXPECT_FALSE(posted.supplierCreated);

    posted = post(forSupplier(purchase({line(Milk, 1)}, PayType::Card, 10), 0, QStringLiteral("Fresh")));
    EXPECT_TRUE(posted.supplierCreated);
    EXPECT_EQ(rows("SELECT resc_num, resc_name, rasrec, resdmm FROM resc ORDER BY resc_num"),
              (QStringList{QStringLiteral("1|Known|0.0|0.0"), QStringLiteral("2|Fresh|0.0|0.0")}));

    // Without the right to add suppliers, a branch that needs none posts
    // without one and says so.
    PurchaseInput refused = forSupplier(purchase({line(Milk, 1)}, PayType::Cash, 10), 0, QStringLiteral("Other"));
    // Cash paid exactly needs no supplier. The purchase is therefore saved with supplier 0 and
    // supplierRefused tells the caller that the typed name was dropped, where a term purchase
    // would be refused.
    refused.mayAddSupplier = false;
    posted = post(refused);
    EXPECT_TRUE(posted.supplierRefused);
    EXPECT_EQ(posted.supplierId, 0);
    EXPECT_EQ(integer("SELECT moard_id FROM factb WHERE factb_id = ?", {posted.savedNumber}), 0);
    EXPECT_EQ(integer("SELECT count(*) FROM resc"), 2);
}

TEST_F(PurchasePostingTest, APurchaseOrderKeepsItsLinesOnlyAndLeavesAnEditedInvoiceAlone)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), 0);
    post(forSupplier(purchase({line(Bread, 4)}, PayType::Cash, 8), s, QStringLiteral("Sup")));
    // Taken after the cash purchase, so the comparisons at the end show whether the order touched
    // the invoice, its lines or the stock.
    const QString invoices = support::tablesText({{"factb", headerSql}, {"buyprod", linesSql}});
    const QString stock = support::rowLines(QString::fromUtf8(stockSql)).join(QLatin1Char('\n'));

    PurchaseInput order = forSupplier(purchase({line(Milk, 2.5), line(Repair, 1)}, PayType::Order, 0), s,
                                      QStringLiteral("Sup"));
    // The order is posted as if invoice 1 were being edited. An ordinary posting would replace
    // that invoice and net its stock; an order must ignore the number.
    order.editedId = 1;
    const purchases::PurchasePosted posted = post(order);
    EXPECT_TRUE(posted.order);
    // The order's own number in bonc2, not that of the invoice being edited; both happen to be 1
    // here.
    EXPECT_EQ(posted.savedNumber, 1);
    // The total is 2.5 x 10 + 30 = 55. The order's day is found in the time column, and date is
    // null.
    EXPECT_EQ(rows("SELECT bon_id, total, time, date, amil_id FROM bonc2"),
              QStringList{QStringLiteral("1|55.0|2024-06-02|null|1")});
    EXPECT_EQ(rows("SELECT bey_id, bon_id, product_id, product_name, product_cost, cost_total, product_quantity "
                   "FROM bonlist2 ORDER BY rowid"),
              (QStringList{QStringLiteral("1|1|1|Milk|10.0|25.0|2.5"), QStringLiteral("1|1|3|Repair|30.0|30.0|1.0")}));
    EXPECT_EQ(support::tablesText({{"factb", headerSql}, {"buyprod", linesSql}}), invoices);
    EXPECT_EQ(support::rowLines(QString::fromUtf8(stockSql)).join(QLatin1Char('\n')), stock);
    // The one row is the payment of the cash purchase posted first; the order adds none.
    EXPECT_EQ(support::journalRows().size(), 1);
}

TEST_F(PurchasePostingTest, OnlyANameChangedOnALineRewritesTheProductSearchAndMovesTheNamesCounter)
{
    // Reads the tables in which SQLite's full-text search keeps its index, as hex. Writing an
    // entry again with the same text would still change these blocks, which a plain search could
    // not show.
    const auto searchIndex = [] {
        return rows("SELECT 'data', id, hex(block) FROM products2_search_data UNION ALL "
                    "SELECT 'size', id, hex(sz) FROM products2_search_docsize ORDER BY 1, 2");
    };
    const auto found = [](const char* text) {
        return support::rowLines(
            QStringLiteral("SELECT rowid FROM products2_search WHERE products2_search MATCH ? ORDER BY rowid"),
            {QString::fromUtf8(text)});
    };
    // A counter that must move when a product name changes and stand still when only stock or
    // prices do.
    const auto namesVersion = [] { return integer("SELECT version FROM products2_names_version WHERE id = 1"); };

    // Stock and prices alone: the search entries and the names counter stay
    // as they were, byte for byte.
    const QStringList index = searchIndex();
    const qint64 version = namesVersion();
    // Cost 11 and sale price 26 differ from what the product has, so the posting does update its
    // row: 2 x 11 + 3 x 2 = 28 is paid.
    purchases::BasketLine milk = line(Milk, 2, 11);
    milk.setPrice(1, 26);
    post(purchase({milk, line(Bread, 3)}, PayType::Cash, 28));
    EXPECT_EQ(rows(stockSql), (QStringList{QStringLiteral("1|12.0|11.0|26.0"), QStringLiteral("2|53.0|2.0|20.0"),
                                           QStringLiteral("3|0.0|30.0|20.0")}));
    EXPECT_EQ(searchIndex(), index);
    EXPECT_EQ(namesVersion(), version);
    EXPECT_EQ(found("Milk"), QStringList{QStringLiteral("1")});

    // A name typed on the line reaches the product, its search entry and
    // the counter.
    purchases::BasketLine cream = line(Milk, 1);
    cream.setName(QStringLiteral("Cream"));
    // 11 is the exact price because the first posting made 11 the cost of Milk and the line takes
    // the product's present cost.
    post(purchase({cream}, PayType::Cash, 11));
    EXPECT_EQ(rows("SELECT product_name, product_quantity FROM products2 WHERE product_id = 1"),
              QStringList{QStringLiteral("Cream|13.0")});
    EXPECT_EQ(found("Cream"), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(found("Milk").isEmpty());
    // Only a higher value is asked for, so the size of the step is free to change.
    EXPECT_GT(namesVersion(), version);

    // One product on two lines: the last line's name is the one kept, in
    // the search as well, even where it is the name the product had.
    purchases::BasketLine rolls = line(Bread, 1);
    rolls.setName(QStringLiteral("Rolls"));
    // Both lines are Bread at cost 2, so 4 is paid and the stock goes from 53 to 55. The second
    // line still has the old name and overrides "Rolls".
    post(purchase({rolls, line(Bread, 1)}, PayType::Cash, 4));
    EXPECT_EQ(rows("SELECT product_name, product_quantity FROM products2 WHERE product_id = 2"),
              QStringList{QStringLiteral("Bread|55.0")});
    EXPECT_EQ(found("Bread"), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(found("Rolls").isEmpty());
    // Each invoice line keeps the name it was posted with. "Rolls" stays on its line, and the
    // first Milk line is not renamed to Cream.
    EXPECT_EQ(rows("SELECT product_name FROM buyprod ORDER BY rowid"),
              (QStringList{QStringLiteral("Milk"), QStringLiteral("Bread"), QStringLiteral("Cream"),
                           QStringLiteral("Rolls"), QStringLiteral("Bread")}));
}

TEST_F(PurchasePostingTest, ARepostNetsStockAndTakesTheOldMoneyBack)
{
    // Cash to card, with another product added.
    post(purchase({line(Milk, 5)}, PayType::Cash, 50));
    EXPECT_DOUBLE_EQ(support::cashBalance(), 950);
    // The old quantities come off before the new ones go on: Milk 15 - 5 + 3 = 13, Bread 50 + 2 =
    // 52. The 50 in cash returns to the box with its journal row removed, and the card payment
    // takes nothing out, so the balance is 1000 again.
    post(again(purchase({line(Milk, 3), line(Bread, 2)}, PayType::Card, 34), 1));
    EXPECT_EQ(rows(headerSql), QStringList{QStringLiteral("1|3|34.0|34.0|0.0|0.0|n|0")});
    EXPECT_EQ(rows(linesSql), (QStringList{QStringLiteral("1|1|10.0|30.0|3.0"), QStringLiteral("1|2|2.0|4.0|2.0")}));
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 13);
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 2"), 52);
    EXPECT_TRUE(support::journalRows().isEmpty());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000);

    // One product on two lines gives both back; a product no line holds
    // any more gives its quantity back.
    freshFile();
    // The two Milk lines raise the stock by 5.5 to 15.5. If only one of them were taken back, the
    // repost of 1 would not end at 11.
    post(purchase({line(Milk, 2), line(Milk, 3.5), line(Bread, 1)}, PayType::Cash, 57));
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 15.5);
    post(again(purchase({line(Milk, 1)}, PayType::Cash, 10), 1));
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 11);
    // Bread is on no new line, so its stock must be corrected from the old lines; going through
    // the new basket alone would leave it at 51.
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 2"), 50);
    EXPECT_EQ(support::journalRows(), QStringList{QStringLiteral("10.0|2024-06-01|11:20:00|2|n|factb|1")});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 990);

    // A product deleted since the first posting takes nothing back.
    freshFile();
    post(purchase({line(Milk, 2), line(Bread, 1)}, PayType::Cash, 22));
    // Bread is still on the old invoice but no longer among the products. That does not refuse the
    // repost, whereas a missing product on a new line does, with productGone.
    exec("DELETE FROM products2 WHERE product_id = 2");
    post(again(purchase({line(Milk, 1)}, PayType::Cash, 10), 1));
    EXPECT_EQ(rows(linesSql), QStringList{QStringLiteral("1|1|10.0|10.0|1.0")});
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 11);
}

TEST_F(PurchasePostingTest, ARepostUnchangedLeavesTheSameBalancesAndRows)
{
    // A repost has to restore the old balances before it works out the new ones. If the surplus of
    // the 1500 case were not undone, the balance would go from -800 to -1600; in the term case the
    // debt of 300 would already be used up and could not cover its part again.
    struct Case {
        const char* name;
        double rasrec;
        PayType type;
        double paid;
        bool older;
    };
    const QList<Case> cases{
        {"term on a supplier debt", -300, PayType::Term, 200, false},
        {"cash overpaid over older invoices", 0, PayType::Cash, 1000, true},
        {"cash overpaid onto the balance", 0, PayType::Cash, 1500, false},
        {"cash overpaid by a supplier who owes", -40, PayType::Cash, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        const qint64 s = support::addSupplier(QStringLiteral("Sup"), c.rasrec);
        if (c.older) {
            support::addPurchase(s, 200, 200);
            support::addPurchase(s, 250, 250);
        }
        PurchaseInput in = forSupplier(purchase({line(Milk, 70)}, c.type, c.paid), s, QStringLiteral("Sup"));
        in.surplusToBalance = true;
        // The number differs between cases, 1 or 3, depending on the older invoices added first.
        const qint64 id = post(in).savedNumber;
        const QString once = snapshot();
        post(again(in, id));
        EXPECT_EQ(snapshot(), once);
        // Posted a third time because the input of this repost is itself a reposted invoice, so
        // rows that the first repost left in another form would show here.
        post(again(in, id));
        EXPECT_EQ(snapshot(), once);
    }
}

TEST_F(PurchasePostingTest, ARepostChangesTypeAndUndoesTheOldSurplus)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), 0);
    support::addPurchase(s, 200, 200);
    support::addPurchase(s, 250, 250);
    PurchaseInput in = forSupplier(purchase({line(Milk, 70)}, PayType::Cash, 1000), s, QStringLiteral("Sup"));
    in.surplusToBalance = true;
    post(in);
    // 700 is the exact total, so this time there is no surplus to spread.
    in.paid = 700;
    // Invoice 3, as the two older ones took the numbers 1 and 2. Both must return to paye 0 with
    // their full rest, since the 300 that paid them no longer exists.
    post(again(in, 3));
    EXPECT_EQ(rows(headerSql), (QStringList{QStringLiteral("1|4|200.0|0.0|200.0|0.0||1"),
                                            QStringLiteral("2|4|250.0|0.0|250.0|0.0||1"),
                                            QStringLiteral("3|5|700.0|700.0|0.0|0.0|n|1")}));
    EXPECT_EQ(integer("SELECT count(*) FROM tasdidfactbfromfact"), 0);
    EXPECT_DOUBLE_EQ(real("SELECT rasrec FROM resc"), 0);
    // 1000 - 1000 for the first posting, + 1000 taken back, - 700 paid anew.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 300);
}

TEST_F(PurchasePostingTest, ARepostKeepsEveryPaymentFromElsewhere)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), 0);
    const qint64 other = support::addSupplier(QStringLiteral("Other"), 0);
    post(forSupplier(purchase({line(Milk, 100)}, PayType::Term, 0), s, QStringLiteral("Sup")));  // invoice 1
    const qint64 second = support::addPurchase(s, 300, 300);
    const qint64 othersInvoice = support::addPurchase(other, 90, 90);
    // A payment of this invoice alone, in cash (fid 1: the invoice's number).
    const qint64 alone = support::addSupplierVoucher(s, 2, 100, QStringLiteral("one"), 1);
    exec("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) VALUES (1, 'd', 't', 100, ?, 'one')",
         {alone});
    // This journal row points to the voucher in sandmo and not to the invoice in factb, so taking
    // back the invoice's own cash must leave it alone.
    exec("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
         "VALUES (100, 'd', 't', 2, 'one', 'sandmo', ?)",
         {alone});
    // A spread payment of this supplier over invoices 1 and 2, and another
    // supplier's spread payment (fid 1 as well).
    const qint64 spread = support::addSupplierVoucher(s, 2, 80, QStringLiteral("all"), 1);
    // The voucher of 80 is split into 50 for invoice 1 and 30 for invoice 2. Removing it with
    // invoice 1 would also take away a payment of invoice 2.
    exec("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) VALUES (1, 'd', 't', 50, ?, 'all'), "
         "(?, 'd', 't', 30, ?, 'all')",
         {spread, second, spread});
    // It has the same fid of 1 but pays another supplier's invoice, so that number alone does not
    // show that a voucher belongs to invoice 1.
    const qint64 othersVoucher = support::addSupplierVoucher(other, 2, 90, QStringLiteral("x"), 1);
    exec("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) VALUES (?, 'd', 't', 90, ?, 'x')",
         {othersInvoice, othersVoucher});
    // A surplus of a later invoice that reached this one.
    exec("INSERT INTO tasdidfactbfromfact (factb_id, fromfactb_id, date, time, amount) VALUES (1, 9, 'd', 't', 20)");
    // The payments that reached invoice 1 are 100 + 50 + 20 = 170, which leaves 830 of its 1000.
    exec("UPDATE factb SET paye = 170, rest = 830 WHERE factb_id = 1");
    // The 1000 at the start less the 100 of the voucher that has a journal row.
    support::setCashBalance(900);

    // The voucher of this invoice alone stays too, with its journal row:
    // what it paid still counts.
    post(again(forSupplier(purchase({line(Milk, 100)}, PayType::Term, 0), s, QStringLiteral("Sup")), 1));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT paye, rest FROM factb WHERE factb_id = 1")),
              QStringList{QStringLiteral("170.0|830.0")});
    EXPECT_EQ(rows("SELECT sand_id FROM sandmo ORDER BY sand_id"),
              (QStringList{QString::number(alone), QString::number(spread), QString::number(othersVoucher)}));
    EXPECT_EQ(rows("SELECT factb_id, amount, sandid FROM tasdidfactb ORDER BY id"),
              (QStringList{QStringLiteral("1|100.0|%1").arg(alone), QStringLiteral("1|50.0|%1").arg(spread),
                           QStringLiteral("%1|30.0|%2").arg(second).arg(spread),
                           QStringLiteral("%1|90.0|%2").arg(othersInvoice).arg(othersVoucher)}));
    EXPECT_EQ(integer("SELECT count(*) FROM tasdidfactbfromfact"), 1);
    EXPECT_EQ(support::journalRows().size(), 1);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 900);

    // Posted again as cash, the box pays only what is not paid yet.
    post(again(forSupplier(purchase({line(Milk, 100)}, PayType::Cash, 830), s, QStringLiteral("Sup")), 1));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_type, paye, rest FROM factb WHERE factb_id = 1")),
              QStringList{QStringLiteral("5|1000.0|0.0")});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 70);
}

TEST_F(PurchasePostingTest, AnInvoiceNoLongerLiveIsNotPostedAgain)
{
    post(purchase({line(Milk, 5)}, PayType::Cash, 50));
    // 1 is a returned invoice and 2 a cancelled one. Posting either again would take back stock
    // and money that the return or cancellation has already dealt with.
    for (int state : {1, 2}) {
        exec("UPDATE factb SET state = ?", {state});
        const QString before = snapshot();
        // Both functions take the same arguments, so one loop can check that each of them refuses
        // the invoice.
        for (auto poster : {&purchases::savePurchase, &purchases::confirmAndprint}) {
            auto posted = poster(m_db, again(purchase({line(Milk, 1)}, PayType::Cash, 10), 1));
            ASSERT_FALSE(posted.ok());
            EXPECT_EQ(posted.failure().key, QStringLiteral("invoiceNotLive"));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(PurchasePostingTest, ConfirmAndPrintPostsCashPaidInFullWithoutDiscountOrNote)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), -70);
    // Term, nothing paid and a discount of 15 are all set on purpose against what confirmAndprint
    // does: it posts type 5 with the full 2 x 10 + 30 = 50 paid and no discount.
    PurchaseInput in = forSupplier(purchase({line(Milk, 2), line(Repair, 1)}, PayType::Term, 0), s, QStringLiteral("Sup"));
    in.discount = 15;
    const purchases::PurchasePosted posted = postAtOnce(in);
    EXPECT_EQ(posted.savedNumber, 1);
    EXPECT_EQ(rows(headerSql), QStringList{QStringLiteral("1|5|50.0|50.0|0.0|0.0|null|1")});
    // The note is missing from the header but still stands in the journal row.
    EXPECT_EQ(support::journalRows(), QStringList{QStringLiteral("50.0|2024-06-01|11:20:00|2|n|factb|1")});
    // The supplier's debt of 70 is not set against the purchase, as it would be on a term invoice.
    EXPECT_DOUBLE_EQ(real("SELECT rasrec FROM resc"), -70);
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 12);

    // Posted again with the switch off: the old cash comes back, none goes out.
    in.cashBoxOn = false;
    // Nothing changed in the lines, so Milk stays at 12. A first posting leaves the header's note
    // null and one over an existing invoice leaves it empty, hence the different expected strings.
    postAtOnce(again(in, 1));
    EXPECT_EQ(rows(headerSql), QStringList{QStringLiteral("1|5|50.0|50.0|0.0|0.0||1")});
    EXPECT_TRUE(support::journalRows().isEmpty());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000);
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 1"), 12);

    // Without a supplier.
    freshFile();
    // The 0 paid is no obstacle, since this way of posting takes the whole total as paid.
    postAtOnce(purchase({line(Bread, 1)}, PayType::Cash, 0));
    EXPECT_EQ(integer("SELECT moard_id FROM factb"), 0);
}

// The supplier's row is read once, for its balance, which also proves it
// is still there: gone meanwhile, a new posting and one over an invoice
// of its own write nothing, the old invoice's money not taken back.
TEST_F(PurchasePostingTest, ASupplierDeletedMeanwhileRefusesEitherPostingAndWritesNothing)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), 0);
    // This older invoice is number 1, so the overpaid purchase becomes number 2, the one edited
    // below.
    support::addPurchase(s, 200, 200);
    PurchaseInput in = forSupplier(purchase({line(Milk, 70)}, PayType::Cash, 1000), s, QStringLiteral("Sup"));
    in.surplusToBalance = true;
    post(in);
    // Deleted only after the posting, so the invoice, its link and its journal row still name a
    // supplier who is gone.
    exec("DELETE FROM resc");
    const QString before = snapshot();
    for (auto poster : {&purchases::savePurchase, &purchases::confirmAndprint}) {
        // 0 posts a new purchase and 2 goes over the saved one. In the second case the refusal
        // must leave the old payment and stock as they were.
        for (qint64 edited : {qint64(0), qint64(2)}) {
            SCOPED_TRACE(edited);
            auto posted = poster(m_db, edited ? again(in, edited) : in);
            ASSERT_FALSE(posted.ok());
            EXPECT_EQ(posted.failure().key, QStringLiteral("supplierNotFound"));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(PurchasePostingTest, ConfirmAndPrintOverAnOverpaidInvoiceUndoesItsSurplus)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), 0);
    support::addPurchase(s, 200, 200);
    PurchaseInput in = forSupplier(purchase({line(Milk, 70)}, PayType::Cash, 1000), s, QStringLiteral("Sup"));
    in.surplusToBalance = true;
    post(in);
    // Of the 300 left over, 200 went to the older invoice and 100 onto the balance; both have to
    // be undone below.
    EXPECT_DOUBLE_EQ(real("SELECT rasrec FROM resc"), -100);
    // The input still says 1000 paid, but only the total of 700 is taken. The box goes from 0 to
    // 1000 and then to 300.
    postAtOnce(again(in, 2));
    EXPECT_EQ(rows(headerSql), (QStringList{QStringLiteral("1|4|200.0|0.0|200.0|0.0||1"),
                                            QStringLiteral("2|5|700.0|700.0|0.0|0.0||1")}));
    EXPECT_EQ(integer("SELECT count(*) FROM tasdidfactbfromfact"), 0);
    EXPECT_DOUBLE_EQ(real("SELECT rasrec FROM resc"), 0);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 300);
}

TEST_F(PurchasePostingTest, AFailureMidwayLeavesNothingWritten)
{
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), 0);
    support::addPurchase(s, 200, 200);
    PurchaseInput first = forSupplier(purchase({line(Milk, 70)}, PayType::Cash, 1000), s, QStringLiteral("Sup"));
    first.surplusToBalance = true;
    post(first);
    // Set after the first posting, so that one succeeds. In SQLite, ABORT undoes only the failing
    // statement and leaves the transaction open, so whatever was written before the lines
    // disappears only if the posting rolls all of it back.
    exec("CREATE TRIGGER buyprod_fails BEFORE INSERT ON buyprod BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    PurchaseInput fresh = purchase({line(Bread, 3)}, PayType::Term, 1);
    // A supplier who does not exist yet, so the failed posting must not leave a newly created one
    // behind.
    fresh.supplierName = QStringLiteral("Brand new");
    // Goes over the overpaid invoice, so the surplus, the cash and the stock that a repost takes
    // back must all be in place again after the failure.
    PurchaseInput repost = again(forSupplier(purchase({line(Bread, 1)}, PayType::Card, 2), s, QStringLiteral("Sup")), 2);
    for (const PurchaseInput& in : {fresh, repost}) {
        // Taken once for both calls, so anything left behind by savePurchase would also be caught
        // after confirmAndprint.
        const QString before = snapshot();
        EXPECT_FALSE(purchases::savePurchase(m_db, in).ok());
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(purchases::confirmAndprint(m_db, in).ok());
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace
