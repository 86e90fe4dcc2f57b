// The sales reports' figures on a real data file: first the money
// identities of an invoice the counter posts, which every report reads;
// then per fetch which invoices and lines it takes (state, type, the
// period's ends), the order of its groups, rows that are gone, two clients
// of one name, the rounding of a line's tax and the products without a
// category; and a failed read that gives no figures.
#include "data/startup/startsequence.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/categorygroups.h"
#include "domain/reports/returnlists.h"
#include "domain/reports/salesreports.h"
#include "domain/sales/postsale.h"
#include "domain/sales/salefixture.h"
#include "support/builders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace reportdata;

// Both ends belong to the period: the tests put sales on 1 and 31 March and expect them in, and
// others on 29 February and 1 April and expect them out. ISO dates sort as text in the order of
// the days.
const Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// A line as the counter stores it: quantity, price, tax and discount per
// piece; the line total is price times quantity.
struct Line {
    qint64 product;
    double quantity;
    double price;
    double taxEach = 0;
    double discountEach = 0;
};

// The tests fill this by position, as in {date, lines, 5, 0, client, rimis, user, time}. Most
// fields are plain numbers, so a field moved or inserted in the middle would shift values into
// their neighbours, often without a compile error.
struct Sale {
    const char* date;
    std::vector<Line> lines;
    // The cases below name the types they fetch: 5 is cash, 4 credit, 3 card and 2 cheque.
    int type = 5;
    // 0 is a live invoice, 1 a returned one and 2 a cancelled one; the sales fetches are expected
    // to take state 0 alone.
    int state = 0;
    // 0 means a sale without a client. The reports by customer give such sales a row of their own,
    // with an empty name.
    qint64 client = 0;
    // sale() stores this figure as it is given and does not work it out from the lines. A test
    // that checks discounts must add the lines' share itself: 3 pieces at 2 off plus 5 on the
    // header is 6 + 5.
    double rimis = 0; // header and line discounts
    qint64 user = 0;
    // May be written in Arabic-Indic digits, which is why sale() reads it as UTF-8 while the date
    // is read as Latin-1.
    const char* time = "10:00:00";
};

// Each test gets its own data file, built by the real startup steps, so row numbers start afresh
// and no test sees another's invoices. The helpers write rows by plain SQL, which lets a test set
// up states directly, such as a cancelled invoice or a client that is gone.
class SalesReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // A fatal failure here makes the test framework skip the test body, so no figures are
        // checked on a half-built file.
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
    }
    // Runs before the members are destroyed, so the connections are closed before QTemporaryDir
    // deletes the file beneath them.
    void TearDown() override { SqlDb::closeAll(); }

    static qint64 product(const QString& name, const QVariant& category = QStringLiteral("Food"),
                          const QString& unit = QStringLiteral(" "))
    {
        // The barcode is 100 plus the number of products already there: the first product gets
        // 100, the second 101. They stay distinct as long as a test creates its products before it
        // removes one.
        return support::newProduct({.name = name,
                                    .barcode = 100 + support::scalarInt(QStringLiteral("SELECT count(*) FROM products2")),
                                    .price = 1,
                                    .cost = 0,
                                    .unit = unit,
                                    .classname = category});
    }

    // Deletes the product's row only. Sold and returned lines keep its number and the name copied
    // into them, which is how the tests get lines of a product that is gone.
    static void removeProduct(qint64 id)
    {
        support::query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {id});
    }

    // The phone is a QVariant so that a test can pass text, a number or nothing; 555 is handed on
    // as "555" and a missing phone as an empty text.
    static qint64 client(const QString& name, const QVariant& phone = QVariant())
    {
        return support::newClient({.name = name, .phone = phone.toString()});
    }

    // An invoice with its amounts worked out as the counter stores them.
    static qint64 sale(const Sale& s)
    {
        double total = 0;
        double tax = 0;
        for (const Line& l : s.lines) {
            // Tax is added and the line discount taken off, both per piece. For 3 pieces at 10
            // with 0.125 tax and 2 off: 30 - 6 + 0.375 = 24.375. Nothing is rounded here, so any
            // rounding a test sees was done by the report.
            total += l.price * l.quantity - l.discountEach * l.quantity + l.taxEach * l.quantity;
            tax += l.taxEach * l.quantity;
        }
        // The invoice is stored as fully paid, with `paye` equal to the total and `rest` 0. The
        // total leaves out the header discount, which shows up in `rimis` alone. A test that needs
        // a part payment updates the row afterwards.
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, state, amil_id, userid, "
                                      "date, time) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                       {s.type, total, total, s.rimis, tax, s.state, s.client, s.user, QString::fromLatin1(s.date),
                        QString::fromUtf8(s.time)});
        // The newest invoice has the highest number, as the tests delete no invoices and nothing
        // else writes to the file.
        const qint64 id = support::scalarInt(QStringLiteral("SELECT max(fact_id) FROM fact"));
        // The product's name is copied at this moment, so a test must sell first and call
        // removeProduct() afterwards if the line is to keep the real name; otherwise it reads
        // 'gone'. `price_total` holds neither tax nor discount.
        for (const Line& l : s.lines)
            support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                          "product_tax, price_total, product_quantity, rimis) VALUES (?, ?, ?, "
                                          "COALESCE((SELECT product_name FROM products2 WHERE product_id = ?), 'gone'), "
                                          "?, ?, ?, ?, ?)"),
                           {id, id, l.product, l.product, l.price, l.taxEach, l.price * l.quantity, l.quantity,
                            l.discountEach});
        return id;
    }

    // A sales return with its lines in `retprod2`.
    static qint64 saleReturn(const char* date, qint64 clientId, double total, const std::vector<Line>& lines = {},
                             int state = 0, int type = 0)
    {
        // The total is the caller's figure and is not derived from the lines, so a return may have
        // an amount and no lines at all. The client's number goes into `momid`.
        support::query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, date, time) "
                                      "VALUES (0, ?, ?, ?, ?, ?, '11:00:00')"),
                       {type, total, state, clientId, QString::fromLatin1(date)});
        const qint64 id = support::scalarInt(QStringLiteral("SELECT max(fr_id) FROM freturn"));
        // A line's price is stored as `product_cost` here; its tax and discount are not stored.
        for (const Line& l : lines)
            support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, "
                                          "cost_total, product_quantity) VALUES (?, 0, ?, "
                                          "COALESCE((SELECT product_name FROM products2 WHERE product_id = ?), 'gone'), ?, ?, ?)"),
                           {id, l.product, l.product, l.price, l.price * l.quantity, l.quantity});
        return id;
    }

    // Declared before the database so that it is destroyed after it, as members go in reverse
    // order.
    QTemporaryDir m_dir;
    SqlDb m_db;
};

// --- what the counter stores ------------------------------------------------------

class StoredInvoiceTest : public salestest::SaleFileTest {};

// Milk 100 taxed 19 % (19 a piece), 3 pieces at 0.5 off each, and a header
// discount of 2: the line keeps price x quantity, the tax and the discount
// of one piece; the header keeps both discounts and the tax of every piece.
// Every report reads these identities.
TEST_F(StoredInvoiceTest, TheMoneyIdentitiesTheReportsReadFromAPostedInvoice)
{
    // The figures that follow: 3 x 100 = 300 for the line, 3 x 19 = 57 tax, 3 x 0.5 = 1.5 line
    // discount, and 2 more on the header.
    sales::SaleInput in = cashSale({line(salestest::Milk, 3, 0.5)}, 400);
    in.headerDiscount = 2;
    in.date = QStringLiteral("2024-03-05");
    const auto posted = sales::postSale(m_db, in);
    ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();

    const Row l = support::query(QStringLiteral("SELECT * FROM saledprod")).value(0);
    EXPECT_DOUBLE_EQ(l.real(QStringLiteral("price_total")), 300);
    EXPECT_DOUBLE_EQ(l.real(QStringLiteral("product_tax")), 19);
    EXPECT_DOUBLE_EQ(l.real(QStringLiteral("rimis")), 0.5);
    const Row f = support::query(QStringLiteral("SELECT * FROM fact")).value(0);
    EXPECT_DOUBLE_EQ(f.real(QStringLiteral("rimis")), 2 + 0.5 * 3);
    EXPECT_DOUBLE_EQ(f.real(QStringLiteral("tax")), 19 * 3);
    // 355.5: the lines' discount is taken off, the header's 2 is not.
    EXPECT_DOUBLE_EQ(f.real(QStringLiteral("total")), 300 + 57 - 1.5);

    auto sales = periodSales(m_db, march, 2);
    ASSERT_TRUE(sales.ok()) << sales.failure().detail.toStdString();
    ASSERT_EQ(sales.value().lines.size(), 1);
    // net() is the line's price less its own discount and without its tax: 300 - 1.5.
    EXPECT_DOUBLE_EQ(sales.value().lines[0].net(), 298.5);
    EXPECT_DOUBLE_EQ(sales.value().tax, f.real(QStringLiteral("tax")));
    EXPECT_DOUBLE_EQ(sales.value().discount, 1.5);
    // What the lines charged is the invoice's total; the header discount
    // is in its rest only.
    EXPECT_DOUBLE_EQ(sales.value().charged(), f.real(QStringLiteral("total")));

    // Two groupings of the same lines must agree on the tax, and both must match the 57 the
    // invoice itself recorded.
    auto byProduct = taxByProduct(m_db, march, 2);
    auto byClient = taxByCustomer(m_db, march, 2);
    ASSERT_TRUE(byProduct.ok() && byClient.ok());
    EXPECT_DOUBLE_EQ(byProduct.value().tax, 57);
    EXPECT_DOUBLE_EQ(byClient.value().tax, 57);
}

// --- grouping by category -----------------------------------------------------------

TEST(CategoryGroupsTest, LinesHeldByTheCallerGroupInTheOrderOfTheirFirstLine)
{
    // The two "B" lines are apart in the input and still form one group, in first place. Each
    // figure is a plain sum, the price included: 1 + 4 = 5, 2 + 0.5 = 2.5 and 10 + 2 = 12. A line
    // with no category keeps a group of its own.
    const CategoryGroups g = aggregateItems2(QList<CategoryLine>{
        {QStringLiteral("B"), 1, 2, 10}, {QStringLiteral("A"), 3, 1, 3}, {QStringLiteral("B"), 4, 0.5, 2}, {QString(), 1, 1, 1}});
    EXPECT_EQ(g.rows, (QList<CategoryLine>{{QStringLiteral("B"), 5, 2.5, 12}, {QStringLiteral("A"), 3, 1, 3}, {QString(), 1, 1, 1}}));
    EXPECT_DOUBLE_EQ(g.total, 16);
    EXPECT_DOUBLE_EQ(g.quantity, 4.5);
    EXPECT_TRUE(aggregateItems2(QList<CategoryLine>{}).rows.isEmpty());
}

TEST_F(SalesReportsTest, TheGroupingOfLinesACallerSelects)
{
    // Purchase lines, as the purchases by category read them.
    const qint64 a = product(QStringLiteral("a"), QStringLiteral("Tea"));
    const qint64 b = product(QStringLiteral("b"), QVariant());
    // In a fresh file these become purchases 1 and 2. The second lies in April, so its line at 9
    // would show in the sums if the period were not applied.
    support::query(QStringLiteral("INSERT INTO factb (fact_type, total, state, date, time) VALUES (5, 0, 0, '2024-03-02', '1'), "
                                  "(5, 0, 0, '2024-04-02', '1')"));
    // The numbered parameters let one bound value serve several rows: ?1 is product a three times,
    // ?2 is product b.
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
                                  "product_quantity) VALUES (0, 1, ?1, 'a', 2, 6, 3), (0, 1, ?2, 'b', 5, 5, 1), "
                                  "(0, 1, ?1, 'a', 1, 1, 1), (0, 2, ?1, 'a', 9, 9, 1)"),
                   {a, b});
    // The fields are pieces of SQL that aggregateItems2() puts into its own statement. `pr` is not
    // defined in the `from` given here, so the products' join under that alias comes from the
    // function. The two question marks take `args` in order.
    CategoryLineQuery q;
    q.product = QStringLiteral("l.product_id");
    q.cls = QStringLiteral("pr.classname");
    q.prix = QStringLiteral("l.product_cost");
    q.qunt = QStringLiteral("l.product_quantity");
    q.total = QStringLiteral("l.cost_total");
    q.from = QStringLiteral("FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id WHERE f.date BETWEEN ? AND ?");
    q.order = QStringLiteral("f.factb_id * 4294967296 + l.rowid");
    q.args = {march.from, march.to};
    auto g = aggregateItems2(m_db, q);
    ASSERT_TRUE(g.ok()) << g.failure().detail.toStdString();
    // Tea adds up its two March lines: price 2 + 1, quantity 3 + 1, total 6 + 1. Product b has a
    // NULL category and comes out with an empty name.
    EXPECT_EQ(g.value().rows, (QList<CategoryLine>{{QStringLiteral("Tea"), 3, 4, 7}, {QString(), 5, 1, 5}}));
    EXPECT_DOUBLE_EQ(g.value().total, 12);
    EXPECT_DOUBLE_EQ(g.value().quantity, 5);

    // No matching lines is a success with no rows and a total of 0, unlike the broken query below.
    q.args = {QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")};
    g = aggregateItems2(m_db, q);
    ASSERT_TRUE(g.ok());
    EXPECT_TRUE(g.value().rows.isEmpty());
    EXPECT_DOUBLE_EQ(g.value().total, 0);

    // An unknown column makes the statement itself fail, and that must reach the caller as a
    // failure and not as an empty grouping.
    q.from += QStringLiteral(" AND nothing = 1");
    EXPECT_FALSE(aggregateItems2(m_db, q).ok());
}

// --- the sales of the period ---------------------------------------------------------

TEST_F(SalesReportsTest, ThePeriodsSalesTakeTheLiveLinesOfProductsThatExist)
{
    // A name in Arabic script also checks that text comes back from the file unchanged.
    const qint64 tea = product(QStringLiteral("شاي"));
    const qint64 gone = product(QStringLiteral("gone"));
    // The first and the last day, a returned and a cancelled one, and the
    // days just outside.
    sale({"2024-03-01", {{tea, 3, 10, 0.125, 2}, {gone, 1, 7}}, 5, 0, 0, 6 + 5});
    // Credit, where the first sale was cash: the period's sales are not limited to one type.
    sale({"2024-03-31", {{tea, 1, 10, 0.333}}, 4});
    // The quantity 9 recurs in the sales that must stay out, so one taken by mistake would upset
    // the expected quantity of 4 at once.
    sale({"2024-03-15", {{tea, 9, 1}}, 5, 1, 0, 1});
    sale({"2024-03-15", {{tea, 9, 1}}, 5, 2, 0, 1});
    sale({"2024-02-29", {{tea, 9, 1}}});
    sale({"2024-04-01", {{tea, 9, 1}}});
    // Done after the sales, so the first invoice still has a line of 7 whose product no longer
    // exists. The fetch is expected to drop it from the lines and the sums.
    removeProduct(gone);

    auto s = periodSales(m_db, march, 2);
    ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
    const PeriodSales& v = s.value();
    ASSERT_EQ(v.lines.size(), 2);
    EXPECT_EQ(v.lines[0].date, QStringLiteral("2024-03-01"));
    EXPECT_EQ(v.lines[0].name, QStringLiteral("شاي"));
    EXPECT_DOUBLE_EQ(v.lines[0].net(), 30 - 6);
    EXPECT_DOUBLE_EQ(v.lines[1].qunt, 1);
    EXPECT_DOUBLE_EQ(v.quantity, 4);
    // Before discounts and tax: 3 x 10 + 1 x 10, without the 7 of the product that is gone.
    EXPECT_DOUBLE_EQ(v.total, 40);
    // The lines' own discounts: 2 a piece on 3 pieces.
    EXPECT_DOUBLE_EQ(v.discount, 6);
    // 0.125 x 3 = 0.375 -> 0.38; 0.333 x 1 -> 0.33.
    EXPECT_DOUBLE_EQ(v.lines[0].tax, 0.38);
    // The period's tax is the sum of the lines' rounded taxes, so it agrees with the printed
    // lines.
    EXPECT_DOUBLE_EQ(v.tax, 0.38 + 0.33);

    // A period whose every line is of a product that is gone has nothing;
    // nor has a start after the end.
    sale({"2024-05-02", {{gone, 1, 7, 0, 1}}, 5, 0, 0, 4});
    s = periodSales(m_db, {QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")}, 2);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.value().lines.isEmpty());
    // The invoice does carry a discount of 4, but with no line taken none of it is counted.
    EXPECT_DOUBLE_EQ(s.value().discount, 0);
    s = periodSales(m_db, {march.to, march.from}, 2);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.value().lines.isEmpty());
    EXPECT_DOUBLE_EQ(s.value().discount, 0);
}

TEST_F(SalesReportsTest, ThePeriodsSalesTakeALineOfAProductOnlyByTheProductsWholeNumber)
{
    const qint64 tea = product(QStringLiteral("tea"));
    // Of the invoice's discount of 6, 2 belongs to the tea line (1 on each of 2 pieces), which
    // leaves 4 before the odd lines are added.
    const qint64 id = sale({"2024-03-05", {{tea, 2, 10, 0, 1}}, 5, 0, 0, 2 + 4});
    // The tea's number as a text and beside a fraction: neither names it;
    // each line's discount (1 a piece) still comes off the invoice's.
    for (const QVariant& number : {QVariant(QStringLiteral("%1x").arg(tea)), QVariant(double(tea) + 0.5)})
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "product_tax, price_total, product_quantity, rimis) VALUES (?, ?, ?, 'odd', 3, 0, 3, 1, 1)"),
                       {id, id, number});
    auto s = periodSales(m_db, march, 2);
    ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
    // If the tea has number 1, the odd lines hold "1x" and 1.5. A cast to a whole number would
    // turn both into 1 and count them as tea, so the match must be on the exact value.
    ASSERT_EQ(s.value().lines.size(), 1);
    EXPECT_EQ(s.value().lines[0].name, QStringLiteral("tea"));
    EXPECT_DOUBLE_EQ(s.value().total, 20);
    // Leaves 2. The odd lines give no sales, yet their discounts are line discounts; leaving them
    // out would report 4 as the discount given at payment.
    EXPECT_DOUBLE_EQ(s.value().paymentDiscount, 6 - (2 + 1 + 1));
}

TEST_F(SalesReportsTest, ThePeriodsSalesListTheLinesInvoiceByInvoiceWhateverTheirDates)
{
    const qint64 tea = product(QStringLiteral("tea"));
    const qint64 milk = product(QStringLiteral("milk"));
    // Invoice 1 dated after invoice 2, and two invoices of one day.
    sale({"2024-03-20", {{tea, 1, 10}, {milk, 2, 5}}});
    // Has the earliest date and the middle number. Sorting by date would list it first; sorting by
    // invoice puts it between the other two.
    sale({"2024-03-02", {{milk, 1, 5}}});
    sale({"2024-03-20", {{tea, 3, 10}}});
    auto s = periodSales(m_db, march, 2);
    ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
    QStringList seen;
    for (const PeriodSaleLine& l : s.value().lines)
        seen << l.date + QLatin1Char(' ') + l.name;
    // The lines of one invoice stay together in the order they were entered, tea before milk. The
    // last tea is invoice 3, which is not merged with invoice 1 of the same day.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2024-03-20 tea"), QStringLiteral("2024-03-20 milk"),
                                 QStringLiteral("2024-03-02 milk"), QStringLiteral("2024-03-20 tea")}));
    EXPECT_DOUBLE_EQ(s.value().quantity, 7);
    EXPECT_DOUBLE_EQ(s.value().total, 55);
}

// --- by category --------------------------------------------------------------------

TEST_F(SalesReportsTest, CategoriesInTheOrderOfTheirFirstLineWithEveryFormOfNoneTogether)
{
    const qint64 tea = product(QStringLiteral("tea"), QStringLiteral("Drinks"));
    const qint64 bread = product(QStringLiteral("bread"), QStringLiteral("Bakery"));
    // Three ways to have no category: NULL, an empty text and the catalogue's own word for none.
    // All must land in one group under `noCategoryName`.
    const qint64 noneNull = product(QStringLiteral("n1"), QVariant());
    const qint64 noneEmpty = product(QStringLiteral("n2"), QString());
    const qint64 noneWord = product(QStringLiteral("n3"), catalogue::noCategory);
    const qint64 gone = product(QStringLiteral("n4"), QStringLiteral("Drinks"));
    sale({"2024-03-02", {{bread, 1, 2}, {noneNull, 1, 1}, {tea, 2, 3}}});
    sale({"2024-03-03", {{noneEmpty, 2, 1}, {noneWord, 1, 1}, {gone, 1, 4}, {tea, 1, 3}}});
    sale({"2024-03-03", {{tea, 5, 5}}, 5, 2});
    // The line of n4 was sold as "Drinks", but the category is looked up through the product's
    // row. With the row gone, the line counts under no category; unlike periodSales(), this fetch
    // keeps it.
    removeProduct(gone);

    auto g = salesByCategory(m_db, march);
    ASSERT_TRUE(g.ok()) << g.failure().detail.toStdString();
    // The group without a category comes second because n1 is the second line of the first
    // invoice, ahead of the tea. Its quantity is 1 + 2 + 1 + 1 = 5 and its total 1 + 2 + 1 + 4 =
    // 8; the cancelled 5 teas appear nowhere.
    EXPECT_EQ(g.value().rows, (QList<CategoryLine>{{QStringLiteral("Bakery"), 2, 1, 2},
                                                   {noCategoryName, 1 + 1 + 1 + 4, 1 + 2 + 1 + 1, 1 + 2 + 1 + 4},
                                                   {QStringLiteral("Drinks"), 6, 3, 9}}));
    EXPECT_DOUBLE_EQ(g.value().total, 2 + 8 + 9);
    EXPECT_DOUBLE_EQ(g.value().quantity, 1 + 1 + 2 + 2 + 1 + 1 + 1);
}

// --- invoice by invoice -------------------------------------------------------------

TEST_F(SalesReportsTest, InvoicesOfATypeOfAUserOrOfEveryType)
{
    // The prices run 10, 20, 30 and so on, so that a wrong total points to the invoice that was
    // missed or wrongly taken.
    const qint64 p = product(QStringLiteral("p"));
    const qint64 amina = client(QStringLiteral("Amina"));
    const qint64 gone = client(QStringLiteral("Gone"));
    const qint64 cash1 = sale({"2024-03-01", {{p, 1, 10}}, 5, 0, amina, 0, 7, "١٠:٠٥:٠٩"});
    const qint64 credit = sale({"2024-03-10", {{p, 1, 20}}, 4, 0, gone, 0, 0});
    const qint64 card = sale({"2024-03-11", {{p, 1, 30}}, 3});
    const qint64 cheque = sale({"2024-03-12", {{p, 1, 40}}, 2, 0, 0, 0, 7});
    const qint64 cash2 = sale({"2024-03-31", {{p, 1, 50}}, 5});
    sale({"2024-03-13", {{p, 1, 60}}, 5, 1});
    sale({"2024-03-13", {{p, 1, 70}}, 5, 2, 0, 0, 7});
    sale({"2024-04-01", {{p, 1, 80}}, 5});
    // The invoice keeps the client's number, so it refers to a client that cannot be found; that
    // is a different case from number 0, no client at all.
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {gone});
    // sale() stores every invoice as paid in full; this leaves 4 paid and 16 owing, so that `paye`
    // and `rest` can be told apart from the total.
    support::query(QStringLiteral("UPDATE fact SET paye = 4, rest = total - 4 WHERE fact_id = ?"), {credit});

    // Each case holds its fetch as a function, run only inside the loop under its own trace. The
    // ids are compared as a list, so their order counts too. User 0 takes only the invoices stored
    // without a user, 20 + 30 + 50, and not those of everybody.
    const struct {
        const char* what;
        std::function<Result<SaleInvoices>()> fetch;
        QList<qint64> ids;
        double total;
    } cases[] = {
        {"cash", [&] { return salesOfType(m_db, march, 5); }, {cash1, cash2}, 60},
        {"credit", [&] { return salesOfType(m_db, march, 4); }, {credit}, 20},
        {"card", [&] { return salesOfType(m_db, march, 3); }, {card}, 30},
        {"cheque", [&] { return salesOfType(m_db, march, 2); }, {cheque}, 40},
        {"every type", [&] { return salesOfType(m_db, march, std::nullopt); }, {cash1, credit, card, cheque, cash2}, 150},
        {"user 7", [&] { return salesOfUser(m_db, march, 7); }, {cash1, cheque}, 50},
        {"nobody logged in", [&] { return salesOfUser(m_db, march, 0); }, {credit, card, cash2}, 100},
        {"start after end", [&] { return salesOfType(m_db, {march.to, march.from}, std::nullopt); }, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = c.fetch();
        ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
        QList<qint64> ids;
        for (const SaleInvoice& i : r.value().rows)
            ids << i.factid;
        EXPECT_EQ(ids, c.ids);
        EXPECT_DOUBLE_EQ(r.value().total, c.total);
    }
    auto all = salesOfType(m_db, march, std::nullopt);
    ASSERT_TRUE(all.ok());
    const SaleInvoices& v = all.value();
    EXPECT_EQ(v.rows[0].mord, QStringLiteral("Amina"));
    EXPECT_EQ(v.rows[0].time, QStringLiteral("10:05:09"));
    // A client number that finds no client prints the fixed Arabic word for "unknown", while a
    // sale without a client, in the next check, prints nothing.
    EXPECT_EQ(v.rows[1].mord, QStringLiteral("غير معروف"));
    EXPECT_EQ(v.rows[2].mord, QString());
    // Four invoices paid in full, 130, and 4 on the credit one: 134. With the 16 still owing that
    // makes the total of 150.
    EXPECT_DOUBLE_EQ(v.paye, 150 - 20 + 4);
    EXPECT_DOUBLE_EQ(v.rest, 16);
}

// --- by customer --------------------------------------------------------------------

TEST_F(SalesReportsTest, SalesByClientIdWithEachClientsReturnsOfThePeriod)
{
    const qint64 p = product(QStringLiteral("p"));
    // Two clients with one name: grouping by name would merge 20 and 40 into a single row.
    const qint64 first = client(QStringLiteral("Sami"), QStringLiteral("0555"));
    const qint64 second = client(QStringLiteral("Sami"));
    const qint64 gone = client(QStringLiteral("Gone"), QStringLiteral("0666"));
    sale({"2024-03-02", {{p, 1, 10}}, 5, 0, second});
    sale({"2024-03-03", {{p, 1, 5}}});
    sale({"2024-03-04", {{p, 1, 20}}, 4, 0, first});
    sale({"2024-03-05", {{p, 1, 30}}, 5, 0, second});
    sale({"2024-03-06", {{p, 1, 7}}, 5, 0, gone});
    sale({"2024-03-07", {{p, 1, 99}}, 5, 1, first});
    sale({"2024-03-08", {{p, 1, 1}}});
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {gone});
    // Live returns of the period count; an undone one and one of another month do not.
    saleReturn("2024-03-10", second, 6);
    saleReturn("2024-03-11", second, 2);
    saleReturn("2024-03-12", first, 50, {}, 1);
    saleReturn("2024-04-01", first, 50);
    // A return without a client is set against the sales without a client, in the row of number 0.
    saleReturn("2024-03-12", 0, 3);

    auto s = salesByCustomer(m_db, march);
    ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
    const QList<CustomerSales>& r = s.value().rows;
    // A fatal check, because the loop below indexes the rows up to 3.
    ASSERT_EQ(r.size(), 4);
    // The rows follow each client's first invoice of the period: the second Sami has 10 + 30 = 40
    // and returns of 6 + 2, then come the sales without a client, 5 + 1. The first Sami's two
    // returns of 50 are undone or in April, so he shows 0. The client that is gone also loses the
    // phone, since only the deleted row held it.
    const struct {
        qint64 id;
        const char* name;
        const char* phone;
        double total;
        double returns;
    } expected[] = {
        {second, "Sami", "", 40, 8}, {0, "", "", 6, 3}, {first, "Sami", "0555", 20, 0}, {gone, "غير معروف", "", 7, 0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].amil_id, expected[i].id);
        EXPECT_EQ(r[i].mord, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(r[i].phone, QString::fromUtf8(expected[i].phone));
        EXPECT_DOUBLE_EQ(r[i].sumTotal, expected[i].total);
        EXPECT_DOUBLE_EQ(r[i].sumTotalReturn, expected[i].returns);
    }
    EXPECT_DOUBLE_EQ(s.value().total, 73);
}

// --- taxes ----------------------------------------------------------------------------

TEST_F(SalesReportsTest, TaxesByProductArePerPieceTimesQuantityRoundedPerLine)
{
    // The unit appears after the name, as in "tea[kg]"; the blank unit that product() gives by
    // default adds nothing, so soap stays "soap".
    const qint64 tea = product(QStringLiteral("tea"), QStringLiteral("D"), QStringLiteral("kg"));
    const qint64 soap = product(QStringLiteral("soap"));
    const qint64 gone = product(QStringLiteral("old"));
    sale({"2024-03-01", {{soap, 3, 10, 10}, {tea, 2, 5, 0.125}}});
    sale({"2024-03-31", {{gone, 1, 5, 1}, {tea, 1, 5, 0.125}}});
    // A cancelled sale large enough to add 100 to the tax if it were counted.
    sale({"2024-03-10", {{tea, 100, 5, 1}}, 5, 2});
    removeProduct(gone);
    // A later line under another name: the product keeps its first line's.
    support::query(QStringLiteral("UPDATE saledprod SET product_name = 'renamed' WHERE rowid = "
                                  "(SELECT MAX(rowid) FROM saledprod WHERE product_id = ?)"),
                   {tea});

    auto t = taxByProduct(m_db, march, 2);
    ASSERT_TRUE(t.ok()) << t.failure().detail.toStdString();
    const QList<ProductTax>& r = t.value().rows;
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].id, soap);
    EXPECT_EQ(r[0].name, QStringLiteral("soap"));
    // Soap was the second product created, so product() gave it 100 + 1.
    EXPECT_EQ(r[0].brc.toLongLong(), 101);
    EXPECT_DOUBLE_EQ(r[0].Tax, 30) << "3 pieces at 10 each, not 10";
    EXPECT_EQ(r[1].name, QStringLiteral("tea[kg]"));
    // 0.125 x 2 = 0.25 and 0.125 x 1 -> 0.13, each line rounded.
    EXPECT_DOUBLE_EQ(r[1].Tax, 0.25 + 0.13);
    EXPECT_DOUBLE_EQ(r[1].qunt, 3);
    EXPECT_EQ(r[2].name, QStringLiteral("old"));
    // The name of a removed product comes from its sold line, but the barcode is held only in the
    // product's row and is therefore null.
    EXPECT_TRUE(r[2].brc.isNull());
    EXPECT_DOUBLE_EQ(t.value().tax, 30 + 0.38 + 1);
    EXPECT_DOUBLE_EQ(t.value().quantity, 7);

    // With no decimals a line's tax rounds to whole units.
    t = taxByProduct(m_db, march, 0);
    ASSERT_TRUE(t.ok());
    // 0.25 and 0.125 each round down to 0 before they are added.
    EXPECT_DOUBLE_EQ(t.value().rows[1].Tax, 0);
}

TEST_F(SalesReportsTest, TaxesByClientIdWithTheirReturnsAndNoRowWithoutLines)
{
    const qint64 p = product(QStringLiteral("p"));
    // A phone passed as a number must come back as the text "555".
    const qint64 amina = client(QStringLiteral("Amina"), 555);
    const qint64 gone = client(QStringLiteral("Gone"), QStringLiteral("0666"));
    const qint64 idle = client(QStringLiteral("Idle"));
    sale({"2024-03-01", {{p, 2, 10, 1.5}}});
    sale({"2024-03-02", {{p, 1, 10, 2}}, 5, 0, amina});
    sale({"2024-03-03", {{p, 3, 10, 1}}, 5, 0, gone});
    sale({"2024-03-04", {{p, 1, 10, 4}}, 5, 0, amina});
    // An invoice without lines: the client has a sale in the period, but no line to take tax from,
    // so no row is expected.
    sale({"2024-03-05", {}, 5, 0, idle});
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {gone});
    saleReturn("2024-03-09", amina, 12.5);

    auto t = taxByCustomer(m_db, march, 2);
    ASSERT_TRUE(t.ok()) << t.failure().detail.toStdString();
    const QList<CustomerTax>& r = t.value().rows;
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].amil_id, 0);
    EXPECT_DOUBLE_EQ(r[0].Tax, 3);
    EXPECT_EQ(r[1].name, QStringLiteral("Amina"));
    EXPECT_EQ(r[1].ph, QStringLiteral("555"));
    EXPECT_DOUBLE_EQ(r[1].Tax, 6);
    EXPECT_DOUBLE_EQ(r[1].returns, 12.5);
    EXPECT_EQ(r[2].name, QString()) << "a client that is gone prints no name";
    EXPECT_EQ(r[2].ph, QString());
    // 1.5 x 2 without a client, 2 + 4 for Amina and 1 x 3 for the client that is gone: 3 + 6 + 3.
    EXPECT_DOUBLE_EQ(t.value().tax, 12);
}

// --- re-posted invoices -----------------------------------------------------------------

TEST_F(SalesReportsTest, RepostingsOfThePeriodByTheirOwnDayInLogOrder)
{
    // No invoices exist in this file, so the rows must come from the log alone. Invoice 4 appears
    // twice and is not merged, and the middle row falls on the day after the period.
    support::query(QStringLiteral("INSERT INTO editedfact (factid, timeedit, dayedit, totalafter, totalbefor, typeafter, typebefor) "
                                  "VALUES (4, '١١:٠٠:٠٠', '2024-03-31', 100, 90, 5, 4), (2, '09:00:00', '2024-04-01', 1, 1, 5, 5), "
                                  "(4, '12:00:00', '2024-03-01', 90, 80, 3, 5)"));
    auto r = editedInvoices(m_db, march);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    ASSERT_EQ(r.value().size(), 2);
    // Stored in Arabic-Indic digits and given back in Latin ones, so the reports show times in one
    // form.
    EXPECT_EQ(r.value()[0].timeedit, QStringLiteral("11:00:00"));
    EXPECT_DOUBLE_EQ(r.value()[0].totalafter, 100);
    EXPECT_DOUBLE_EQ(r.value()[0].totalbefor, 90);
    EXPECT_EQ(r.value()[0].typebefor, 4);
    // The earlier day comes second: the order is that of the log, not of the dates.
    EXPECT_EQ(r.value()[1].dayedit, QStringLiteral("2024-03-01"));

    // Leaves `totalbefor` NULL. One such row makes the whole read fail, where a silent 0 would
    // pass for a real amount.
    support::query(QStringLiteral("INSERT INTO editedfact (factid, dayedit, totalafter, typeafter, typebefor) "
                                  "VALUES (5, '2024-03-05', 1, 5, 5)"));
    EXPECT_FALSE(editedInvoices(m_db, march).ok()) << "a log row without its totals";
}

// --- returns and cancellations ------------------------------------------------------------

TEST_F(SalesReportsTest, ReturnsOfThePeriodWithTheirLinesAndRecordedAmount)
{
    const qint64 tea = product(QStringLiteral("tea"), QStringLiteral("D"), QStringLiteral("kg"));
    const qint64 old = product(QStringLiteral("old"));
    const qint64 amina = client(QStringLiteral("Amina"));
    const qint64 gone = client(QStringLiteral("Gone"));
    // The recorded amount matches the lines, 2 x 10 + 1 x 5 = 25.
    const qint64 a = saleReturn("2024-03-01", amina, 25, {{tea, 2, 10}, {old, 1, 5}});
    saleReturn("2024-03-05", 0, 9);                          // no lines: left out
    saleReturn("2024-03-06", amina, 9, {{tea, 1, 9}}, 1);    // undone
    saleReturn("2024-03-06", amina, 9, {{tea, 1, 9}}, 0, 1); // not a sales return
    // Entered before the return of 20 March but dated after it. The expected order, b and then c,
    // is therefore by number and not by date.
    const qint64 b = saleReturn("2024-03-31", gone, 4, {{tea, 1, 4}});
    const qint64 c = saleReturn("2024-03-20", 0, 3, {{tea, 1, 3}});
    saleReturn("2024-04-01", amina, 9, {{tea, 1, 9}});
    removeProduct(old);
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {gone});

    auto r = returnedSalesInvoices(m_db, march);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    const QList<InvoiceSheet>& s = r.value();
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].idf, a);
    EXPECT_EQ(s[0].mord, QStringLiteral("Amina"));
    EXPECT_DOUBLE_EQ(s[0].tf, 25);
    EXPECT_EQ(s[0].day, QStringLiteral("2024-03-01"));
    EXPECT_EQ(s[0].time, QStringLiteral("11:00:00"));
    ASSERT_EQ(s[0].lines.size(), 2);
    EXPECT_EQ(s[0].lines[0].name, QStringLiteral("tea[kg]"));
    EXPECT_DOUBLE_EQ(s[0].lines[0].prix, 10);
    EXPECT_DOUBLE_EQ(s[0].lines[0].total, 20);
    // The product was removed after the return, so the name can only come from the return's own
    // line.
    EXPECT_EQ(s[0].lines[1].name, QStringLiteral("old"));
    EXPECT_EQ(s[1].idf, b);
    EXPECT_EQ(s[1].mord, QStringLiteral("غير معروف"));
    EXPECT_EQ(s[2].idf, c);
    EXPECT_EQ(s[2].mord, QString());
}

TEST_F(SalesReportsTest, CancelledInvoicesOfEveryTypeWithTheLinesTheyHeld)
{
    const qint64 tea = product(QStringLiteral("tea"));
    const qint64 amina = client(QStringLiteral("Amina"));
    const qint64 gone = client(QStringLiteral("Gone"));
    // Entered without lines, since a cancelled invoice's lines are read from `canceldsla`, which
    // the loop below fills.
    const qint64 credit = sale({"2024-03-01", {}, 4, 2, amina, 3});
    const qint64 cash = sale({"2024-03-31", {}, 5, 2, gone});
    sale({"2024-03-10", {{tea, 1, 1}}, 5, 0});
    sale({"2024-03-10", {}, 5, 1});
    sale({"2024-03-11", {}, 3, 2}); // cancelled without lines
    sale({"2024-04-01", {}, 5, 2});
    // In a fresh file the invoices are numbered 1 to 6 in the order above. Lines go to both
    // cancelled March ones, to 6 (April) and to 4 (returned), so those two drop out by date and
    // state and not for want of lines. The line meant for 5 goes to 999, which leaves 5 cancelled
    // but without lines.
    for (qint64 id : {credit, cash, qint64(5), qint64(6), qint64(4)})
        support::query(QStringLiteral("INSERT INTO canceldsla (fact_id, product_id, product_name, product_price, price_total, "
                                      "product_quantity) VALUES (?, ?, 'tea', 2, 6, 3)"),
                       {id == 5 ? qint64(999) : id, tea});
    // Without lines sale() worked out amounts of 0, so distinct figures are set here to show which
    // column each field reads.
    support::query(QStringLiteral("UPDATE fact SET total = 6, tax = 1, rimis = 3 WHERE fact_id = ?"), {credit});
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {gone});

    auto r = cancelledSalesInvoices(m_db, march);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    const QList<InvoiceSheet>& s = r.value();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].idf, credit);
    EXPECT_EQ(s[0].mord, QStringLiteral("Amina"));
    EXPECT_DOUBLE_EQ(s[0].tf, 6);
    EXPECT_DOUBLE_EQ(s[0].rms, 3);
    EXPECT_DOUBLE_EQ(s[0].tax, 1);
    ASSERT_EQ(s[0].lines.size(), 1);
    EXPECT_DOUBLE_EQ(s[0].lines[0].qunt, 3);
    EXPECT_EQ(s[1].idf, cash);
    // Differs from returnedSalesInvoices(), which prints the word for "unknown" in the same case.
    EXPECT_EQ(s[1].mord, QString()) << "a client that is gone prints no name";
}

// --- the spreadsheet --------------------------------------------------------------------

TEST_F(SalesReportsTest, TheSheetOfTheLiveInvoicesAndItsFileName)
{
    const qint64 p = product(QStringLiteral("p"));
    const qint64 amina = client(QStringLiteral("Amina"));
    // Gives a tax of 2 x 1 = 2 and a total of 20 + 2 = 22, the amounts checked in the first row
    // below.
    sale({"2024-03-02", {{p, 2, 10, 1}}, 5, 0, amina, 0, 0, "١٠:٠٥:٠٩"});
    sale({"2024-03-03", {{p, 1, 3}}, 1});
    sale({"2024-03-04", {{p, 1, 3}}, 5, 2});
    auto invoices = salesOfType(m_db, march, std::nullopt);
    ASSERT_TRUE(invoices.ok());
    // The sheet takes the names of the types from the caller through this function. It answers
    // with an empty text for type 1, which must give an empty cell and not drop the row.
    const spreadsheet::Sheet sheet =
        salesSheet(invoices.value(), [](int type) { return type == 5 ? QStringLiteral("Cash") : QString(); });
    EXPECT_EQ(sheet.name, QStringLiteral("Sheet1"));
    // The heading and the two live invoices; salesOfType() has already left out the cancelled one.
    ASSERT_EQ(sheet.rows.size(), 3);
    // The headings are compared letter by letter, so any change to their spelling or order shows
    // here.
    EXPECT_EQ(sheet.rows[0], (spreadsheet::CellRow{QStringLiteral("invoice_id"), QStringLiteral("invoice_date"),
                                                   QStringLiteral("invoice_time"), QStringLiteral("invoice_type"),
                                                   QStringLiteral("costumer"), QStringLiteral("Tax"), QStringLiteral("Total")}));
    const spreadsheet::CellRow& first = sheet.rows[1];
    EXPECT_EQ(spreadsheet::kindOf(first[0]), spreadsheet::CellKind::Integer);
    EXPECT_EQ(first[2].toString(), QStringLiteral("10:05:09"));
    EXPECT_EQ(first[3].toString(), QStringLiteral("Cash"));
    EXPECT_EQ(first[4].toString(), QStringLiteral("Amina"));
    // The tax is a whole number here, 2, and must still be a real cell, so that the kind of a
    // column does not depend on its values.
    EXPECT_EQ(spreadsheet::kindOf(first[5]), spreadsheet::CellKind::Real);
    EXPECT_DOUBLE_EQ(first[5].toDouble(), 2);
    EXPECT_DOUBLE_EQ(first[6].toDouble(), 22);
    EXPECT_EQ(sheet.rows[2][3].toString(), QString());
    EXPECT_EQ(sheet.rows[2][4].toString(), QString());

    // The date keeps its hyphens and the time loses its colons, which Windows does not allow in
    // file names: 09:05:07 becomes 090507.
    EXPECT_EQ(salesSheetFileName(QStringLiteral("2024-06-03"), QStringLiteral("09:05:07")),
              QStringLiteral("allbi3_2024-06-03_090507.xlsx"));
}

// --- failures and plans -------------------------------------------------------------------

TEST_F(SalesReportsTest, AFailedReadGivesNoFigures)
{
    // Renaming the table makes every statement that reads it fail. Each fetch must then report a
    // failure, as an empty success would look like a period without sales.
    support::query(QStringLiteral("ALTER TABLE fact RENAME TO fact_gone"));
    EXPECT_FALSE(periodSales(m_db, march, 2).ok());
    EXPECT_FALSE(salesByCategory(m_db, march).ok());
    EXPECT_FALSE(salesOfType(m_db, march, 5).ok());
    EXPECT_FALSE(salesOfUser(m_db, march, 0).ok());
    EXPECT_FALSE(salesByCustomer(m_db, march).ok());
    EXPECT_FALSE(taxByProduct(m_db, march, 2).ok());
    EXPECT_FALSE(taxByCustomer(m_db, march, 2).ok());
    EXPECT_FALSE(cancelledSalesInvoices(m_db, march).ok());
    // The returns are read from tables of their own, so taking `fact` away is not enough to test
    // them; their lines' table has to go as well. The log of re-postings likewise needs its own
    // renaming.
    support::query(QStringLiteral("ALTER TABLE retprod2 RENAME TO retprod2_gone"));
    EXPECT_FALSE(returnedSalesInvoices(m_db, march).ok());
    support::query(QStringLiteral("ALTER TABLE editedfact RENAME TO editedfact_gone"));
    EXPECT_FALSE(editedInvoices(m_db, march).ok());
}

TEST_F(SalesReportsTest, TheCancelledLinesAndTheRepostingLogAreFoundByTheirIndexes)
{
    // The statements are written out here and not taken from the fetches, so the test covers the
    // indexes for queries of this form. If a fetch changes how it joins or filters, its statement
    // here has to be changed by hand.
    const struct {
        const char* sql;
        const char* index;
    } cases[] = {
        {"SELECT l.product_name FROM fact f JOIN canceldsla l ON l.fact_id = f.fact_id "
         "WHERE f.date BETWEEN '2024-01-01' AND '2024-12-31' AND f.state = 2",
         "canceldsla_fact"},
        {"SELECT factid FROM editedfact WHERE dayedit BETWEEN '2024-01-01' AND '2024-12-31'", "editedfact_day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        QStringList plan;
        // SQLite answers with one row for each step of its plan, and the `detail` text names the
        // index a step uses.
        for (const Row& r : support::query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(c.sql)))
            plan << r.text(QStringLiteral("detail"));
        // Only the index's name is looked for, as the wording around it may differ between SQLite
        // versions; on failure the whole plan is printed.
        EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QString::fromLatin1(c.index))) << plan.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
