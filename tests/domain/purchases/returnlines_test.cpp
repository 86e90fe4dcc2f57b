// Which lines belong to which purchase return, read one return at a time
// (returnLines) and for many returns in one statement (returnLinesSql), on
// returns posted by the real postings: whole invoices, baskets, an invoice
// and a basket return of one number, and lines written before the lines
// said which way they name their return.
#include "purchasereturnfixture.h"

#include "domain/purchases/basketreturn.h"
#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/returnrecords.h"

namespace {

using namespace purchasestest;

// The members are public because the lambdas in the case table reach them through a
// PurchaseReturnLinesTest&. The test bodies are classes derived from this one, and C++ does not
// let those use protected members through a reference to the base.
class PurchaseReturnLinesTest : public PurchaseFileTest {
public:
    // Takes the number of the purchase and gives back the number of the return. The two count
    // separately: invoice 2 can be return 1. A failed posting is recorded and gives 0.
    qint64 returnInvoice(qint64 factbId)
    {
        const auto done = purchases::returnPurchaseInvoice(m_db, {factbId, true, false, returnDate, {}});
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.failure().detail.toStdString());
        return done.ok() ? done.value().fbrId : 0;
    }

    // Posts a return that names no purchase invoice, so its lines can only be found through the
    // return's own number.
    qint64 returnBasket(const QList<purchases::BasketLine>& lines)
    {
        purchases::BasketReturnInput in;
        in.lines = lines;
        in.toCashBox = true;
        in.places = 2;
        in.date = returnDate;
        const auto done = purchases::returnPurchaseBasket(m_db, in);
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.failure().detail.toStdString());
        return done.ok() ? done.value().fbrId : 0;
    }

    // "name x quantity" of each line of return `fbrId`, by returnLines.
    QStringList linesOf(qint64 fbrId)
    {
        const auto rows = purchases::returnLines(m_db, fbrId);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        // QString::number prints 2.0 as "2", whereas the SQL helpers below join the REAL column as
        // text and give "2.0". This is why the expected lists write the same quantity in two ways.
        for (const Row& r : rows.valueOr({}))
            out << r.text(QStringLiteral("product_name")) + QStringLiteral(" x ") +
                       QString::number(r.real(QStringLiteral("product_quantity")));
        return out;
    }

    // "return: name x quantity" of every line of every return, in one
    // statement joined by the rule, driven from the headers.
    QStringList periodLines()
    {
        // The rule is put in as the whole ON condition, with the aliases used in this query. Both
        // bounds are returnDate, the day the helpers post on, and ordering by rowid within a
        // return keeps the lines as they were written.
        return support::rowLines(QStringLiteral("SELECT h.fbr_id || ': ' || l.product_name || ' x ' || "
                                                "l.product_quantity FROM fbreturn h JOIN retprod l ON %1 "
                                                "WHERE h.date BETWEEN ? AND ? ORDER BY h.fbr_id, l.rowid")
                                     .arg(purchases::returnLinesSql(QStringLiteral("h"), QStringLiteral("l"))),
                                 {returnDate, returnDate});
    }

    // The same, driven from the lines of one product.
    QStringList productLines(qint64 productId)
    {
        // The join runs from lines to headers here, and a line must find the same returns as it
        // does from the other side.
        return support::rowLines(QStringLiteral("SELECT h.fbr_id || ': ' || l.product_name || ' x ' || "
                                                "l.product_quantity FROM retprod l JOIN fbreturn h ON %1 "
                                                "WHERE l.product_id = ? ORDER BY h.fbr_id, l.rowid")
                                     .arg(purchases::returnLinesSql(QStringLiteral("h"), QStringLiteral("l"))),
                                 {productId});
    }
};

TEST_F(PurchaseReturnLinesTest, EachReturnHasItsOwnLinesWhicheverWayTheyNameIt)
{
    struct Case {
        const char* name;
        std::function<void(PurchaseReturnLinesTest&)> post;
        // Entry i belongs to return i + 1, since a new file numbers its returns from 1.
        QList<QStringList> perReturn; // returnLines of return 1, 2, ...
        QStringList period;
        QStringList milk;
    };
    // Each case posts into an empty file and gives the result expected from all three ways of
    // reading: one return at a time, the whole period, and one product.
    const QList<Case> cases{
        {"a whole invoice: its lines carry the invoice's number, not the return's",
         [](PurchaseReturnLinesTest& t) {
             // This invoice is there to move the numbers apart: the one returned is invoice 2, but
             // its return is number 1. Looking for lines numbered 1 would find nothing.
             t.addPurchase(Karim, 5, 10, 10, 0, {{Bread, "Bread", 1, 10}});
             t.addPurchase(Karim, 5, 60, 60, 0, {{Milk, "Milk", 20, 2}, {Bread, "Bread", 2, 10}});
             t.returnInvoice(2);
         },
         {{"Milk x 2", "Bread x 10"}},
         {"1: Milk x 2.0", "1: Bread x 10.0"},
         {"1: Milk x 2.0"}},
        {"a basket is listed through its own number",
         [](PurchaseReturnLinesTest& t) {
             t.returnBasket({basketLine(Milk, 3, 5), basketLine(Bread, 1, 2)});
         },
         {{"Milk x 3", "Bread x 1"}},
         {"1: Milk x 3.0", "1: Bread x 1.0"},
         {"1: Milk x 3.0"}},
        {"invoice 2 returned as return 1, then basket return 2: both name their lines 2, neither takes the other's",
         [](PurchaseReturnLinesTest& t) {
             // Invoice 2 becomes return 1 and writes its milk under 2. The basket then becomes
             // return 2 and writes its bread under 2 as well. Only linekind separates them: return
             // 1 must list just the milk and return 2 just the bread.
             t.addPurchase(Karim, 5, 10, 10, 0, {{Bread, "Bread", 1, 10}});
             t.addPurchase(Karim, 5, 40, 40, 0, {{Milk, "Milk", 20, 2}});
             t.returnInvoice(2);
             t.returnBasket({basketLine(Bread, 4, 2)});
         },
         {{"Milk x 2"}, {"Bread x 4"}},
         {"1: Milk x 2.0", "2: Bread x 4.0"},
         {"1: Milk x 2.0"}},
        {"basket return 1, then invoice 1 returned as return 2: the other order of the same collision",
         [](PurchaseReturnLinesTest& t) {
             // Both sets of lines carry the number 1 here, and both hold milk. The quantities, 1
             // from the basket and 2 from the invoice, show which line went where.
             t.addPurchase(Karim, 5, 40, 40, 0, {{Milk, "Milk", 20, 2}});
             t.returnBasket({basketLine(Milk, 1, 5)});
             t.returnInvoice(1);
         },
         {{"Milk x 1"}, {"Milk x 2"}},
         {"1: Milk x 1.0", "2: Milk x 2.0"},
         {"1: Milk x 1.0", "2: Milk x 2.0"}},
        {"lines written before they said their way still follow their headers",
         [](PurchaseReturnLinesTest& t) {
             t.addPurchase(Karim, 5, 10, 10, 0, {{Bread, "Bread", 1, 10}});
             t.addPurchase(Karim, 5, 40, 40, 0, {{Milk, "Milk", 20, 2}});
             t.returnInvoice(2);
             t.returnBasket({basketLine(Bread, 4, 2)});
             t.returnBasket({basketLine(Milk, 1, 5)});
             // Clears the mark that tells an invoice number from a return number, which turns
             // lines posted today into lines of the old kind.
             t.exec("UPDATE retprod SET linekind = NULL");
         },
         // Returns 1 and 2 share the number 2 and old lines cannot tell
         // them apart; return 3 is alone with its number.
         {{"Milk x 2", "Bread x 4"}, {"Milk x 2", "Bread x 4"}, {"Milk x 1"}},
         {"1: Milk x 2.0", "1: Bread x 4.0", "2: Milk x 2.0", "2: Bread x 4.0", "3: Milk x 1.0"},
         {"1: Milk x 2.0", "2: Milk x 2.0", "3: Milk x 1.0"}},
        {"a line whose return is not in the file belongs to no return",
         [](PurchaseReturnLinesTest& t) {
             // The line names return 9, for which no header exists. The expected list below holds
             // one empty entry, so returnLines is still asked for return 1 and must answer with no
             // lines, not with a failure.
             t.exec("INSERT INTO retprod (fbr_id, type, product_id, product_name, product_quantity, linekind) "
                    "VALUES (9, 1, 1, 'Milk', 7, 2)");
         },
         {{}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the numbering and drops the lines of the case before. Without it the invoice
        // and return numbers written in the table would not hold.
        freshFile();
        c.post(*this);
        for (int i = 0; i < c.perReturn.size(); ++i)
            EXPECT_EQ(linesOf(i + 1), c.perReturn[i]) << "return " << i + 1;
        EXPECT_EQ(periodLines(), c.period);
        EXPECT_EQ(productLines(Milk), c.milk);
    }
}

TEST_F(PurchaseReturnLinesTest, TheRuleSearchesAnIndexFromEitherSide)
{
    // The plan depends on how the condition is written, so the test takes the very text that the
    // queries join by.
    const QString rule = purchases::returnLinesSql(QStringLiteral("h"), QStringLiteral("l"));
    struct Case {
        QString sql;
        QVariantList args;
        QStringList indexes;
    };
    // The first query finds headers by date and then their lines by number. The second finds a
    // product's lines and then needs two routes to a header, by the invoice it returned and by its
    // own number, so both fbreturn_fid and the primary key must appear.
    const QList<Case> cases{
        {QStringLiteral("SELECT * FROM fbreturn h JOIN retprod l ON %1 WHERE h.date BETWEEN ? AND ?").arg(rule),
         {QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")},
         {"fbreturn_date", "retprod_fbr"}},
        {QStringLiteral("SELECT * FROM retprod l JOIN fbreturn h ON %1 WHERE l.product_id = ?").arg(rule),
         {Milk},
         {"retprod_product", "fbreturn_fid", "INTEGER PRIMARY KEY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // SQLite describes how it would run the statement without running it. A step that reads a
        // table or index from end to end is reported as SCAN, a lookup as SEARCH.
        const QStringList plan = support::rowLines(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.args);
        const QString text = plan.join(QLatin1Char(';'));
        // One SCAN in either step is enough to fail, even when the expected indexes are also
        // named.
        EXPECT_FALSE(text.contains(QStringLiteral("SCAN"))) << text.toStdString();
        for (const QString& index : c.indexes)
            EXPECT_TRUE(text.contains(index)) << text.toStdString();
    }
}

} // namespace
