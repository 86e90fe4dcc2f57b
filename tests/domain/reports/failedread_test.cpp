// The report fetches when the data file cannot be read: a fetch whose read
// fails (the file held by another workstation past the wait, a step of a
// report that reads in several) fails with that read's failure, so that
// no report is made of figures that were never read and the user is told
// that the file is busy. Each fetch is run by a second process while this
// one holds the file, all at once, so that their waits overlap.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/catalogue/productreports.h"
#include "domain/reports/cashmovement.h"
#include "domain/reports/expensereports.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/partydebts.h"
#include "domain/reports/paymentmovement.h"
#include "domain/reports/profit.h"
#include "domain/reports/purchasereports.h"
#include "domain/reports/salesreports.h"
#include "domain/reports/statements.h"
#include "domain/reports/stockreports.h"
#include "support/builders.h"
#include "support/child.h"
#include "support/datafile.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using reportdata::Period;

const Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

template <typename T>
Status statusOf(const Result<T>& r)
{
    if (!r)
        return r.failure();
    return {};
}

// One fetch of each report family (the six profit reports all), as the
// report centre runs them.
const QList<std::pair<const char*, std::function<Status(SqlDb&)>>>& fetches()
{
    static const QList<std::pair<const char*, std::function<Status(SqlDb&)>>> all{
        {"sales of the period", [](SqlDb& db) { return statusOf(reportdata::periodSales(db, march, 2)); }},
        {"profit by product", [](SqlDb& db) { return statusOf(reportdata::profitByProduct(db, march)); }},
        {"profit by category", [](SqlDb& db) { return statusOf(reportdata::profitByCategory(db, march)); }},
        {"sales and profit", [](SqlDb& db) { return statusOf(reportdata::salesAndProfit(db, march)); }},
        {"profit by invoice", [](SqlDb& db) { return statusOf(reportdata::profitByInvoice(db, march)); }},
        {"profit by customer", [](SqlDb& db) { return statusOf(reportdata::profitByCustomer(db, march)); }},
        {"profit of a category",
         [](SqlDb& db) { return statusOf(reportdata::profitOfCategory(db, march, QStringLiteral("milk"))); }},
        {"client statement", [](SqlDb& db) { return statusOf(reportdata::clientStatement(db, 1, march, 2)); }},
        {"client debts", [](SqlDb& db) { return statusOf(reportdata::clientDebts(db)); }},
        {"customer payments", [](SqlDb& db) { return statusOf(reportdata::customerPayments(db, march)); }},
        {"purchase movement", [](SqlDb& db) { return statusOf(reportdata::purchaseMovement(db, march)); }},
        {"cash movement", [](SqlDb& db) { return statusOf(reportdata::boxrapp(db, march)); }},
        {"expenses", [](SqlDb& db) { return statusOf(reportdata::fetmasrof(db, march)); }},
        {"damaged products", [](SqlDb& db) { return statusOf(reportdata::damagedProducts(db, march)); }},
        {"product list",
         [](SqlDb& db) {
             return statusOf(catalogue::productRows(db, catalogue::ProductSelection::All, QDate(2024, 3, 31)));
         }},
        {"sales invoice list",
         [](SqlDb& db) {
             return statusOf(reportdata::listInvoices(db, reportdata::InvoiceSide::Sales, march,
                                                      reportdata::classifySearch(QString()), {}));
         }},
    };
    return all;
}

std::function<Status(SqlDb&)> fetchNamed(const QString& name)
{
    for (const auto& f : fetches())
        if (QString::fromLatin1(f.first) == name)
            return f.second;
    return {};
}

bool waitForFile(const QString& path, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path)) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

void touch(const QString& path)
{
    QFile f(path);
    (void)f.open(QIODevice::WriteOnly);
}

// Child: opens the file, says so, waits until the file is held elsewhere,
// then runs one fetch. 0: it failed as busy; 1: it gave a report; 2: it
// failed otherwise; 3: it was never told to start; 4: it failed as busy
// after waiting more than the bound once (all its reads are one action).
const bool fetcherRegistered = support::registerChild(QStringLiteral("busy-fetch"), [](const QStringList& args) {
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    if (!db.readData(QStringLiteral("SELECT 1")).ok())
        return 2;
    const QString folder = args.value(2);
    touch(QDir(folder).filePath(QStringLiteral("ready-") + args.value(3)));
    if (!waitForFile(QDir(folder).filePath(QStringLiteral("held")), 60000))
        return 3;
    QElapsedTimer clock;
    clock.start();
    const Status s = fetchNamed(args.value(1))(db);
    const qint64 waited = clock.elapsed();
    if (s.ok())
        return 1;
    std::printf("%s after %lld ms: %s\n", qPrintable(s.failure().key), static_cast<long long>(waited),
                qPrintable(s.failure().detail));
    if (s.failure().key != QLatin1String("dataBusyReading"))
        return 2;
    // The bound once for the whole report, not once per step: a second bound
    // is the fault, what a loaded machine adds is far less.
    return waited < qEnvironmentVariableIntValue("POS_LOCK_WAIT_MS") * 2 ? 0 : 4;
});

class FailedReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QString()).isEmpty());
        // A month of a small shop: a product of the category bought and
        // sold, a client with a credit sale, a voucher, an expense, a
        // cash journal row and a write-off.
        ASSERT_EQ(support::newProduct({.name = QStringLiteral("milk 1l"),
                                       .barcode = 111,
                                       .price = 3,
                                       .cost = 2,
                                       .stock = 10,
                                       .classname = QStringLiteral("milk")}),
                  1);
        ASSERT_EQ(support::newClient({.name = QStringLiteral("Karim")}), 1);
        support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, tax, state, moard_id, "
                                      "date, time) VALUES (1, 5, 20, 20, 0, 0, 0, 0, 0, '2024-03-01', '09:00:00')"));
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "product_quantity, cost_total) VALUES (0, 1, 1, 'milk 1l', 1.5, 10, 15)"));
        support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, tax, state, amil_id, "
                                      "date, time) VALUES (1, 4, 9, 0, 9, 0, 0, 0, 1, '2024-03-05', '10:00:00')"));
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "product_quantity, price_total) VALUES (0, 1, 1, 'milk 1l', 3, 3, 9)"));
        support::query(QStringLiteral("INSERT INTO sandam (amil_id, mlgh, sand_type, type_daf, date, time, fid) "
                                      "VALUES (1, 4, 1, 1, '2024-03-06', '11:00:00', '')"));
        support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                      "VALUES ('rent', 'March', '2024-03-07', '12:00:00', 1, 50)"));
        support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                                      "VALUES (50, '2024-03-07', '12:00:00', '', 'masrof', 1, 2)"));
        support::query(QStringLiteral("INSERT INTO expproducts (product_id, product_quantity, sabab, date) "
                                      "VALUES (1, 1, 'broken', '2024-03-08')"));
    }

    static QString contents()
    {
        return support::tablesText({{"fact", "SELECT * FROM fact"},
                                    {"saledprod", "SELECT * FROM saledprod"},
                                    {"factb", "SELECT * FROM factb"},
                                    {"buyprod", "SELECT * FROM buyprod"},
                                    {"products2", "SELECT * FROM products2"},
                                    {"sandam", "SELECT * FROM sandam"},
                                    {"Masrofat", "SELECT * FROM Masrofat"},
                                    {"editboxmoney", "SELECT * FROM editboxmoney"}});
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(FailedReadTest, EveryFetchReadsTheMonthWhenTheFileIsFree)
{
    for (const auto& [name, fetch] : fetches()) {
        const Status s = fetch(m_db);
        EXPECT_TRUE(s.ok()) << name << ": " << (s.ok() ? "" : s.failure().detail.toStdString());
    }
}

TEST_F(FailedReadTest, AFileHeldByAnotherWorkstationPastTheWaitFailsEveryReportAsBusy)
{
    ASSERT_TRUE(fetcherRegistered);
    // The fetchers give up after 3 s of the file held, not the whole wait
    // of a workstation: the fault shown is the same.
    qputenv("POS_LOCK_WAIT_MS", "3000");
    const QString file = SqlDb::boundPath();
    const QString before = contents();
    QTemporaryDir signals;
    std::vector<std::unique_ptr<support::ChildProcess>> children;
    int n = 0;
    for (const auto& f : fetches()) {
        children.push_back(std::make_unique<support::ChildProcess>(
            QStringLiteral("busy-fetch"),
            QStringList{file, QString::fromLatin1(f.first), signals.path(), QString::number(n++)}));
    }
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(waitForFile(QDir(signals.path()).filePath(QStringLiteral("ready-%1").arg(i)), 60000)) << i;

    // The other workstation: a write under way, holding the file whole.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 10000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    touch(QDir(signals.path()).filePath(QStringLiteral("held")));

    for (size_t i = 0; i < children.size(); ++i) {
        const int code = children[i]->wait(120000);
        EXPECT_EQ(code, 0) << fetches()[qsizetype(i)].first
                           << " (1: a report was made; 2: another failure; 4: waited the bound more than once)\n"
                           << children[i]->output().toStdString();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    qunsetenv("POS_LOCK_WAIT_MS");
    EXPECT_EQ(contents(), before);
}

// A profit report reads in several steps; the purchase lines' step alone
// failing (its table out of reach) fails the report instead of costing
// every product at its base cost.
TEST_F(FailedReadTest, AProfitReportWhosePurchaseCostReadFailsIsNoReport)
{
    support::query(QStringLiteral("ALTER TABLE factb RENAME TO factb_away"));
    const QList<std::pair<const char*, std::function<Status(SqlDb&)>>> profitReports{
        {"profit by product", [](SqlDb& db) { return statusOf(reportdata::profitByProduct(db, march)); }},
        {"profit by category", [](SqlDb& db) { return statusOf(reportdata::profitByCategory(db, march)); }},
        {"sales and profit", [](SqlDb& db) { return statusOf(reportdata::salesAndProfit(db, march)); }},
        {"profit by invoice", [](SqlDb& db) { return statusOf(reportdata::profitByInvoice(db, march)); }},
        {"profit by customer", [](SqlDb& db) { return statusOf(reportdata::profitByCustomer(db, march)); }},
        {"profit of a category",
         [](SqlDb& db) { return statusOf(reportdata::profitOfCategory(db, march, QStringLiteral("milk"))); }},
    };
    for (const auto& [name, fetch] : profitReports)
        EXPECT_FALSE(fetch(m_db).ok()) << name;
}

} // namespace
