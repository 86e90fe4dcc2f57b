// Every report of a period is planned on a date index: none of its
// statements reads a dated table from end to end, so that a year's report
// costs the same on a file of one year as on a file of ten. Each report
// runs once on a started file while every statement the program prepares
// is noted (an SQLite trace on every connection the process opens), and
// each statement noted is then planned with its own bound values.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/reports/activityfigures.h"
#include "domain/reports/cashmovement.h"
#include "domain/reports/expensereports.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/paymentmovement.h"
#include "domain/reports/productsales.h"
#include "domain/reports/profit.h"
#include "domain/reports/purchasereports.h"
#include "domain/reports/returnlists.h"
#include "domain/reports/salesreports.h"
#include "support/datafile.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace {

using reportdata::Period;

// The statements prepared while noting, each once.
QStringList& noted()
{
    // Held in a function because SQLite calls back a plain C function, which can't capture a
    // test's variables; both sides reach the same list through here.
    static QStringList statements;
    return statements;
}

// A connection stays traced as long as it is open, so this switch decides what is kept. It is on
// just while a report runs, which keeps the statements of the start sequence and of the planning
// itself out of the list.
bool& noting()
{
    static bool on = false;
    return on;
}

// SQLite calls this when a statement begins to run, and for this kind of event the third argument
// is the statement itself. The result has to be an int by the signature; 0 is the customary value.
int noteStatement(unsigned, void*, void* statement, void*)
{
    if (!noting())
        return 0;
    // Gives the text with its placeholders, not the bound values, so a query run many times with
    // different values is noted once. The result may be null, which the next line turns into an
    // empty text.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    const QString text = QString::fromUtf8(sql ? sql : "");
    if (!noted().contains(text))
        noted().append(text);
    return 0;
}

// SQLite runs this for each connection it opens after the registration in SetUp. Any result but
// SQLITE_OK would make the opening of that connection fail.
int traceConnection(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &noteStatement, nullptr);
    return SQLITE_OK;
}

// The tables a period selects on by their date.
const QStringList datedTables{QStringLiteral("fact"),      QStringLiteral("factb"),       QStringLiteral("sandam"),
                              QStringLiteral("sandmo"),    QStringLiteral("editboxmoney"), QStringLiteral("Masrofat"),
                              QStringLiteral("freturn"),   QStringLiteral("fbreturn"),    QStringLiteral("expproducts"),
                              QStringLiteral("editedfact")};

// The order in SetUp matters: the hook is registered first, then connections left from earlier
// tests are closed, so that those opened afterwards are traced. TearDown undoes this, so that
// later tests in the same process run without the trace.
class PeriodPlansTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cast is what the SQLite interface asks for: it declares the hook as a function
        // without parameters but calls it with the connection, an error text and its routine
        // table.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
        SqlDb::closeAll();
        support::freshDataFile(m_dir);
        // The start sequence has to bring the file to its working state before any plan is made,
        // since a plan depends on the indexes present. If it reports a failure the test body isn't
        // run.
        ASSERT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    }
    void TearDown() override
    {
        noting() = false;
        // Closed before the hook is cancelled, as cancelling affects future connections alone and
        // an open one would keep its trace.
        SqlDb::closeAll();
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    }

    // The lines of the plan of `sql` that read a dated table whole (a
    // plan names a table by its alias in the statement).
    QStringList wholeReads(const QString& sql)
    {
        // Maps both the table's name and its alias to the table: "FROM fact f" enters fact and f,
        // each leading to fact. A keyword after an unaliased table, as in "FROM fact WHERE", is
        // entered too, but does no harm because no plan line reads a source of that name.
        QHash<QString, QString> tableOf;
        static const QRegularExpression source(QStringLiteral("\\b(?:FROM|JOIN)\\s+(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (auto it = source.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            tableOf.insert(m.captured(1), m.captured(1));
            if (!m.captured(2).isEmpty())
                tableOf.insert(m.captured(2), m.captured(1));
        }
        // With numbered placeholders the highest number is the count of values, as one may be
        // repeated: ?1, ?2 and ?1 again need two values. Without numbers each question mark needs
        // its own.
        int count = 0;
        static const QRegularExpression numbered(QStringLiteral("\\?(\\d+)"));
        for (auto it = numbered.globalMatch(sql); it.hasNext();)
            count = std::max(count, it.next().captured(1).toInt());
        if (count == 0)
            count = int(sql.count(QLatin1Char('?')));
        // Dates are bound by position, the first day of 2024 at even places and the last at odd
        // ones. EXPLAIN QUERY PLAN doesn't run the query, so no rows depend on them.
        QVariantList args;
        for (int i = 0; i < count; ++i)
            args << (i % 2 == 0 ? QStringLiteral("2024-01-01") : QStringLiteral("2024-12-31"));
        QStringList found;
        // A line starting with SCAN walks the whole table, even when it does so through an index;
        // a lookup by an index range starts with SEARCH and doesn't match.
        static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
        const Status planned = m_db.streamData(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args,
                                               [&](const sqliteraw::Cells& c) {
                                                   // The fourth column of the plan holds its readable
                                                   // text; the first three are numbers that link the
                                                   // steps.
                                                   const QString line = c.text(3);
                                                   const auto m = scan.match(line);
                                                   // A source that isn't in the map, such as a
                                                   // subquery, gives an empty name, which isn't among
                                                   // the dated tables, so reading it whole is accepted.
                                                   if (m.hasMatch() && datedTables.contains(tableOf.value(m.captured(1))))
                                                       found << line;
                                                   return true;
                                               });
        // Without this check a statement that can't be planned would give an empty list and pass
        // as if it read nothing whole.
        EXPECT_TRUE(planned.ok()) << sql.toStdString();
        return found;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(PeriodPlansTest, NoReportOfAPeriodReadsADatedTableWhole)
{
    using namespace reportdata;
    const Period year{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
    // The reports return different types, so each is wrapped to say just whether it succeeded. A
    // new report of a period has to be added here to be covered.
    const struct {
        const char* name;
        std::function<bool(SqlDb&)> run;
    } reports[] = {
        {"cash movement", [&](SqlDb& db) { return boxrapp(db, year).ok(); }},
        {"activity cash", [&](SqlDb& db) { return cashMovement(db, year).ok(); }},
        {"activity expenses", [&](SqlDb& db) { return expensesTotal(db, year).ok(); }},
        {"activity sales", [&](SqlDb& db) { return trackstore::bey(db, year).ok(); }},
        {"activity returns", [&](SqlDb& db) { return trackstore::rett(db, year).ok(); }},
        {"activity client payments", [&](SqlDb& db) { return trackstore::totalpayamil(db, year).ok(); }},
        {"activity profit", [&](SqlDb& db) { return trackstore::faida(db, year).ok(); }},
        {"activity purchases", [&](SqlDb& db) { return trackstore::mchtrayat(db, year).ok(); }},
        {"activity purchase returns", [&](SqlDb& db) { return trackstore::returnmosht(db, year).ok(); }},
        {"activity supplier payments", [&](SqlDb& db) { return trackstore::totalpaymoard(db, year).ok(); }},
        {"best selling", [&](SqlDb& db) { return activitycharts::bestSelling(db, year).ok(); }},
        {"payment kinds", [&](SqlDb& db) { return activitycharts::paymentKinds(db, year).ok(); }},
        {"most profitable", [&](SqlDb& db) { return activitycharts::mostProfitable(db, year).ok(); }},
        {"expense list", [&](SqlDb& db) { return fetmasrof(db, year).ok(); }},
        {"expenses by account", [&](SqlDb& db) { return expensesByAccount(db, year).ok(); }},
        {"deferred invoices", [&](SqlDb& db) { return deferredInvoices(db, year).ok(); }},
        {"quotations", [&](SqlDb& db) { return quotations(db, year).ok(); }},
        {"live sales invoices", [&](SqlDb& db) { return liveSalesInvoices(db, year).ok(); }},
        {"supplier payments", [&](SqlDb& db) { return supplierPayments(db, year).ok(); }},
        {"customer payments", [&](SqlDb& db) { return customerPayments(db, year).ok(); }},
        {"profit by product", [&](SqlDb& db) { return profitByProduct(db, year).ok(); }},
        {"profit by category", [&](SqlDb& db) { return profitByCategory(db, year).ok(); }},
        {"sales and profit", [&](SqlDb& db) { return salesAndProfit(db, year).ok(); }},
        {"profit by invoice", [&](SqlDb& db) { return profitByInvoice(db, year).ok(); }},
        {"profit by customer", [&](SqlDb& db) { return profitByCustomer(db, year).ok(); }},
        {"purchase movement", [&](SqlDb& db) { return purchaseMovement(db, year).ok(); }},
        {"purchases by product", [&](SqlDb& db) { return purchasesByProduct(db, year).ok(); }},
        {"purchases by category", [&](SqlDb& db) { return purchasesByCategory(db, year).ok(); }},
        {"purchases all methods", [&](SqlDb& db) { return purchasesAllMethods(db, year).ok(); }},
        {"purchases by supplier", [&](SqlDb& db) { return purchasesBySupplier(db, year).ok(); }},
        {"purchases to export", [&](SqlDb& db) { return purchasesToExport(db, year).ok(); }},
        {"purchase returns", [&](SqlDb& db) { return purchaseReturns(db, year).ok(); }},
        {"cancelled purchases", [&](SqlDb& db) { return cancelledPurchases(db, year).ok(); }},
        {"purchase orders", [&](SqlDb& db) { return purchaseOrders(db, year).ok(); }},
        {"live purchase invoices", [&](SqlDb& db) { return livePurchaseInvoices(db, year).ok(); }},
        {"returned sales invoices", [&](SqlDb& db) { return returnedSalesInvoices(db, year).ok(); }},
        {"cancelled sales invoices", [&](SqlDb& db) { return cancelledSalesInvoices(db, year).ok(); }},
        {"sales by category", [&](SqlDb& db) { return salesByCategory(db, year).ok(); }},
        {"sales by customer", [&](SqlDb& db) { return salesByCustomer(db, year).ok(); }},
        {"edited invoices", [&](SqlDb& db) { return editedInvoices(db, year).ok(); }},
        {"products sold", [&](SqlDb& db) { return getSalesProducts(db, year, QString()).ok(); }},
        {"products sold by client", [&](SqlDb& db) { return getallbyamil(db, year, QString()).ok(); }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        // Cleared for each report, so that a whole read is blamed on the report named in the trace
        // and not on one that ran before it.
        noted().clear();
        noting() = true;
        // A report that fails may stop before its later statements, which would then escape the
        // check; success is therefore part of the test.
        EXPECT_TRUE(r.run(m_db));
        noting() = false;
        // The loop goes over a copy, because wholeReads runs statements on traced connections and
        // the list they would be added to must not change under the loop.
        for (const QString& sql : QStringList(noted())) {
            // Statements that control a transaction read no table, so there is no plan to check.
            if (sql.startsWith(QLatin1String("BEGIN")) || sql.startsWith(QLatin1String("COMMIT"))
                || sql.startsWith(QLatin1String("ROLLBACK")) || sql.startsWith(QLatin1String("SAVEPOINT"))
                || sql.startsWith(QLatin1String("RELEASE")))
                continue;
            const QStringList whole = wholeReads(sql);
            EXPECT_TRUE(whole.isEmpty()) << whole.join(QLatin1Char('\n')).toStdString() << "\n  in " << sql.toStdString();
        }
    }
}

} // namespace
