#pragma once

// The one data file of the report benchmarks: a shop of three years at the
// volume a busy one reaches. Every report benchmark reads this file, so that
// their times compare. Made once per run on a raw handle (see
// benchdata::shopFile), with the start-time indexes over it.
//
//   products            100,000 (benchdata::insertProducts; every 7th with an
//                                unpadded expiry date, every 5th "ألبان")
//   sales invoices      300,000 over 2022-01-01 .. 2024-12-31, 1,000,000 lines
//                                (cash, credit, card, cheque; some returned or
//                                cancelled, the lines of a cancelled one kept
//                                apart as cancelling keeps them; some overpaid;
//                                every 40th edited once, in the edit log)
//   quotations            6,000 with 18,000 lines
//   purchase invoices    20,000 with 100,000 lines, 500 suppliers; the
//                                cancelled ones' lines kept; 2,000 purchase
//                                returns (whole and basket) with 6,000 lines;
//                                3,000 purchase orders with 9,000 lines
//   clients              10,000
//   client vouchers      60,000; supplier vouchers 20,000 (both kinds, fid 0 or not)
//   sales returns        10,000 with 30,000 lines, as the return screen
//                                writes them
//   write-offs            6,000
//   expenses             15,000 over 40 accounts
//   cash journal        150,000 rows (50,000 a year) of the kinds the program
//                                writes: sales, expenses, client receipts
#include "benchdata.h"
#include "benchturns.h"

#include <QDate>
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace reportvolume {

inline constexpr int products = 100000;
inline constexpr int invoices = 300000;
inline constexpr int saleLines = 1000000;
inline constexpr int purchaseInvoices = 20000;
inline constexpr int purchaseLines = 100000;
inline constexpr int purchaseReturns = 2000; // 6,000 lines
inline constexpr int purchaseOrders = 3000;  // 9,000 lines
inline constexpr int clients = 10000;
inline constexpr int suppliers = 500;
inline constexpr int clientVouchers = 60000;
inline constexpr int supplierVouchers = 20000;
inline constexpr int returns = 10000;
inline constexpr int returnLines = 30000;
inline constexpr int writeOffs = 6000;
inline constexpr int expenses = 15000;
inline constexpr int journalRows = 150000;
inline constexpr int quotations = 6000; // 18,000 lines
inline constexpr int editedEvery = 40;

inline const QDate firstDay{2022, 1, 1};
inline constexpr int days = 1096; // to 2024-12-31

// The busiest year, which the benchmarks of "a year" read.
inline const QString yearFrom = QStringLiteral("2024-01-01");
inline const QString yearTo = QStringLiteral("2024-12-31");

// The same shop kept for `years` years to the end of 2024: the counts of
// the documents above are of three years, and a file of other years holds
// the same number of them a year (products, clients and suppliers stay as
// they are). Three years is the file above, row for row.
struct Span {
    int years = 3;

    int per(qint64 threeYears) const { return int(threeYears * years / 3); }
    QDate first() const { return QDate(2025 - years, 1, 1); }
    int dayCount() const { return int(first().daysTo(QDate(2024, 12, 31))) + 1; }

    // Day i of n spread over the years, as stored ("yyyy-MM-dd").
    QByteArray dayOf(qint64 i, qint64 n) const
    {
        return first().addDays(int(i * dayCount() / n)).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    }
};

// Day i of n spread over the three years, as stored ("yyyy-MM-dd").
inline QByteArray dayOf(qint64 i, qint64 n)
{
    return Span{}.dayOf(i, n);
}

inline QByteArray timeOf(qint64 i)
{
    return QStringLiteral("%1:%2:%3")
        .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(i * 7 % 60, 2, 10, QLatin1Char('0'))
        .toUtf8();
}

// A statement prepared on `h` that ends the run when it cannot be.
inline sqlite3_stmt* prepare(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
        std::abort();
    }
    return st;
}

inline void step(sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_sql(st), sqlite3_errmsg(sqlite3_db_handle(st)));
        std::abort();
    }
    sqlite3_reset(st);
}

inline void text(sqlite3_stmt* st, int i, const QByteArray& value)
{
    sqlite3_bind_text(st, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
}

inline void fillSpan(const QString& path, const Span span)
{
    const int invoices = span.per(reportvolume::invoices);
    const int saleLines = span.per(reportvolume::saleLines);
    const int purchaseInvoices = span.per(reportvolume::purchaseInvoices);
    const int purchaseLines = span.per(reportvolume::purchaseLines);
    const int purchaseReturns = span.per(reportvolume::purchaseReturns);
    const int purchaseOrders = span.per(reportvolume::purchaseOrders);
    const int clientVouchers = span.per(reportvolume::clientVouchers);
    const int supplierVouchers = span.per(reportvolume::supplierVouchers);
    const int returns = span.per(reportvolume::returns);
    const int returnLines = span.per(reportvolume::returnLines);
    const int writeOffs = span.per(reportvolume::writeOffs);
    const int expenses = span.per(reportvolume::expenses);
    const int journalRows = span.per(reportvolume::journalRows);
    const int quotations = span.per(reportvolume::quotations);
    const auto dayOf = [span](qint64 i, qint64 n) { return span.dayOf(i, n); };
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 0);
    benchdata::exec(h, "UPDATE products2 SET Date_lim = '2024-' || (product_id % 12 + 1) || '-' || "
                       "(product_id % 28 + 1) WHERE product_id % 7 = 0");
    benchdata::exec(h, "UPDATE products2 SET product_quantity = -1 WHERE product_id % 13 = 0");

    sqlite3_stmt* client = prepare(h, "INSERT INTO amil (amil_name, rasif, dmm) VALUES (?, ?, 0)");
    for (int i = 1; i <= clients; ++i) {
        text(client, 1, QStringLiteral("عميل %1").arg(i).toUtf8());
        sqlite3_bind_double(client, 2, i % 3 == 0 ? -(i % 500) : (i % 7 == 0 ? i % 90 : 0));
        step(client);
    }
    sqlite3_finalize(client);
    sqlite3_stmt* supplier = prepare(h, "INSERT INTO resc (resc_name, rasrec) VALUES (?, ?)");
    for (int i = 1; i <= suppliers; ++i) {
        text(supplier, 1, QStringLiteral("مورد %1").arg(i).toUtf8());
        sqlite3_bind_double(supplier, 2, i % 4 == 0 ? -(i % 300) : i % 800);
        step(supplier);
    }
    sqlite3_finalize(supplier);

    // Sales: cash 6 of 10, credit 2, card 1, cheque 1; every 50th returned,
    // every 70th cancelled; credit ones owe, every 200th overpaid.
    sqlite3_stmt* sale = prepare(h, "INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, state, tax, "
                                    "amil_id, date, time) VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?)");
    for (int i = 1; i <= invoices; ++i) {
        static const int types[] = {5, 5, 4, 5, 3, 5, 4, 5, 2, 5};
        const int type = types[i % 10];
        const double total = 20 + i % 180;
        double rest = type == 4 ? total / 2 : 0;
        if (i % 200 == 0)
            rest = -5;
        sqlite3_bind_int(sale, 1, i);
        sqlite3_bind_int(sale, 2, type);
        sqlite3_bind_double(sale, 3, total);
        sqlite3_bind_double(sale, 4, total - rest);
        sqlite3_bind_double(sale, 5, rest);
        sqlite3_bind_int(sale, 6, i % 70 == 0 ? 2 : (i % 50 == 0 ? 1 : 0));
        sqlite3_bind_int(sale, 7, type == 4 || i % 3 == 0 ? i % clients + 1 : 0);
        text(sale, 8, dayOf(i - 1, invoices));
        text(sale, 9, timeOf(i));
        step(sale);
    }
    sqlite3_finalize(sale);
    sqlite3_stmt* line = prepare(h, "INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                    "price_total, product_quantity, rimis) VALUES (0, ?, ?, 'p', 10, ?, ?, 0)");
    sqlite3_stmt* cancelledLine = prepare(h, "INSERT INTO canceldsla (fact_id, product_id, product_name, product_price, "
                                             "product_tax, price_total, product_quantity) VALUES (?, ?, 'p', 10, 0, ?, ?)");
    for (qint64 i = 0; i < saleLines; ++i) {
        const qint64 invoice = i * invoices / saleLines + 1;
        sqlite3_stmt* st = invoice % 70 == 0 ? cancelledLine : line;
        sqlite3_bind_int64(st, 1, invoice);
        sqlite3_bind_int64(st, 2, i * 7919 % products + 1);
        sqlite3_bind_double(st, 3, 10.0 * (1 + i % 4));
        sqlite3_bind_double(st, 4, 1 + i % 4);
        step(st);
    }
    sqlite3_finalize(line);
    sqlite3_finalize(cancelledLine);
    // The edit log as the invoice editor writes it: the old total in
    // `totalafter`, the new one in `totalbefor`.
    sqlite3_stmt* edited = prepare(h, "INSERT INTO editedfact (factid, timeedit, dayedit, totalafter, totalbefor, "
                                      "typeafter, typebefor) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = editedEvery; i <= invoices; i += editedEvery) {
        sqlite3_bind_int(edited, 1, i);
        text(edited, 2, timeOf(i + 1));
        text(edited, 3, dayOf(i - 1, invoices));
        sqlite3_bind_double(edited, 4, 20 + (i + 7) % 180);
        sqlite3_bind_double(edited, 5, 20 + i % 180);
        sqlite3_bind_int(edited, 6, i % 2 == 0 ? 5 : 4);
        sqlite3_bind_int(edited, 7, 5);
        step(edited);
    }
    sqlite3_finalize(edited);
    // Quotations as the counter writes them: the date in `time`, the time
    // in `date`; three lines each.
    sqlite3_stmt* quote = prepare(h, "INSERT INTO bonc (bon_id, total, time, date, amil_id) VALUES (?, 60, ?, ?, ?)");
    sqlite3_stmt* quoteLine = prepare(h, "INSERT INTO bonlist (bey_id, bon_id, product_id, product_name, product_cost, "
                                         "cost_total, product_quantity) VALUES (0, ?, ?, 'p', 10, 20, 2)");
    for (int i = 1; i <= quotations; ++i) {
        sqlite3_bind_int(quote, 1, i);
        text(quote, 2, dayOf(i - 1, quotations));
        text(quote, 3, timeOf(i));
        sqlite3_bind_int(quote, 4, i % 4 == 0 ? 0 : i % clients + 1);
        step(quote);
        for (int l = 0; l < 3; ++l) {
            sqlite3_bind_int(quoteLine, 1, i);
            sqlite3_bind_int64(quoteLine, 2, (qint64(i) * 3 + l) * 7919 % products + 1);
            step(quoteLine);
        }
    }
    sqlite3_finalize(quote);
    sqlite3_finalize(quoteLine);

    sqlite3_stmt* purchase = prepare(h, "INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, state, "
                                        "tax, moard_id, date, time) VALUES (?, ?, 100, ?, ?, 0, ?, 0, ?, ?, ?)");
    for (int i = 1; i <= purchaseInvoices; ++i) {
        const int type = i % 3 == 0 ? 4 : 5;
        sqlite3_bind_int(purchase, 1, i);
        sqlite3_bind_int(purchase, 2, type);
        sqlite3_bind_double(purchase, 3, type == 4 ? 40 : 100);
        sqlite3_bind_double(purchase, 4, type == 4 ? 60 : 0);
        sqlite3_bind_int(purchase, 5, i % 60 == 0 ? 2 : 0);
        sqlite3_bind_int(purchase, 6, i % suppliers + 1);
        text(purchase, 7, dayOf(i - 1, purchaseInvoices));
        text(purchase, 8, timeOf(i));
        step(purchase);
    }
    sqlite3_finalize(purchase);
    sqlite3_stmt* bought = prepare(h, "INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "cost_total, product_quantity) VALUES (0, ?, ?, 'p', ?, ?, 2)");
    for (qint64 i = 0; i < purchaseLines; ++i) {
        sqlite3_bind_int64(bought, 1, i * purchaseInvoices / purchaseLines + 1);
        sqlite3_bind_int64(bought, 2, i * 104729 % products + 1);
        sqlite3_bind_double(bought, 3, 5 + i % 7);
        sqlite3_bind_double(bought, 4, 2 * (5 + i % 7));
        step(bought);
    }
    sqlite3_finalize(bought);

    // Purchase returns: every other one a whole invoice (its lines carry
    // the invoice's number), the others baskets (their own number), three
    // lines each; the lines of the cancelled purchases; purchase orders
    // (dated in `time`) of three lines.
    sqlite3_stmt* purchaseReturn = prepare(h, "INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, state, momid, "
                                              "momname, date, time) VALUES (?, ?, 1, 30, 0, ?, 's', ?, ?)");
    sqlite3_stmt* returnedLine = prepare(h, "INSERT INTO retprod (fbr_id, type, product_id, product_name, product_cost, "
                                            "cost_total, product_quantity, linekind) VALUES (?, 1, ?, 'p', 5, 10, 2, ?)");
    for (int i = 1; i <= purchaseReturns; ++i) {
        const bool whole = i % 2 == 0;
        const int invoice = i * (purchaseInvoices / purchaseReturns);
        sqlite3_bind_int(purchaseReturn, 1, i);
        sqlite3_bind_int(purchaseReturn, 2, whole ? invoice : 0);
        sqlite3_bind_int(purchaseReturn, 3, i % suppliers + 1);
        text(purchaseReturn, 4, dayOf(i - 1, purchaseReturns));
        text(purchaseReturn, 5, timeOf(i));
        step(purchaseReturn);
        for (int l = 0; l < 3; ++l) {
            sqlite3_bind_int(returnedLine, 1, whole ? invoice : i);
            sqlite3_bind_int64(returnedLine, 2, (qint64(i) * 3 + l) * 7919 % products + 1);
            sqlite3_bind_int(returnedLine, 3, whole ? 1 : 2);
            step(returnedLine);
        }
    }
    sqlite3_finalize(purchaseReturn);
    sqlite3_finalize(returnedLine);
    sqlite3_stmt* cancelled = prepare(h, "INSERT INTO canceldbey (factb_id, product_id, product_name, product_cost, "
                                         "product_tax, cost_total, product_quantity) VALUES (?, ?, 'p', 5, 0, 10, 2)");
    for (int i = 60; i <= purchaseInvoices; i += 60) {
        for (int l = 0; l < 5; ++l) {
            sqlite3_bind_int(cancelled, 1, i);
            sqlite3_bind_int64(cancelled, 2, (qint64(i) + l) * 104729 % products + 1);
            step(cancelled);
        }
    }
    sqlite3_finalize(cancelled);
    sqlite3_stmt* order = prepare(h, "INSERT INTO bonc2 (bon_id, total, time, amil_id) VALUES (?, 30, ?, ?)");
    sqlite3_stmt* orderLine = prepare(h, "INSERT INTO bonlist2 (bey_id, bon_id, product_id, product_name, product_cost, "
                                         "cost_total, product_quantity) VALUES (?, ?, ?, 'p', 5, 10, 2)");
    for (int i = 1; i <= purchaseOrders; ++i) {
        sqlite3_bind_int(order, 1, i);
        text(order, 2, dayOf(i - 1, purchaseOrders));
        sqlite3_bind_int(order, 3, i % suppliers + 1);
        step(order);
        for (int l = 0; l < 3; ++l) {
            sqlite3_bind_int(orderLine, 1, i);
            sqlite3_bind_int(orderLine, 2, i);
            sqlite3_bind_int64(orderLine, 3, (qint64(i) * 3 + l) * 104729 % products + 1);
            step(orderLine);
        }
    }
    sqlite3_finalize(order);
    sqlite3_finalize(orderLine);

    // Vouchers: client receipts 4 of 5, a third of them balance operations;
    // supplier payments 3 of 4, a quarter balance operations.
    sqlite3_stmt* sandam = prepare(h, "INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                                      "VALUES (?, ?, ?, ?, ?, 'سند', ?, ?)");
    for (int i = 0; i < clientVouchers; ++i) {
        sqlite3_bind_int(sandam, 1, i % 5 == 0 ? 2 : 1);
        sqlite3_bind_int(sandam, 2, 1 + i % 3);
        sqlite3_bind_double(sandam, 3, 10 + i % 300);
        text(sandam, 4, dayOf(i, clientVouchers));
        sqlite3_bind_int(sandam, 5, i % 3 == 0 ? 0 : 1 + i % invoices);
        text(sandam, 6, timeOf(i));
        sqlite3_bind_int(sandam, 7, i % clients + 1);
        step(sandam);
    }
    sqlite3_finalize(sandam);
    sqlite3_stmt* sandmo = prepare(h, "INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
                                      "VALUES (?, ?, ?, ?, 'سند', ?, ?, ?)");
    for (int i = 0; i < supplierVouchers; ++i) {
        sqlite3_bind_int(sandmo, 1, i % 4 == 0 ? 1 : 2);
        sqlite3_bind_int(sandmo, 2, 1 + i % 3);
        sqlite3_bind_double(sandmo, 3, 50 + i % 500);
        text(sandmo, 4, dayOf(i, supplierVouchers));
        sqlite3_bind_int(sandmo, 5, i % 4 == 1 ? 0 : 1 + i % purchaseInvoices);
        text(sandmo, 6, timeOf(i));
        sqlite3_bind_int(sandmo, 7, i % suppliers + 1);
        step(sandmo);
    }
    sqlite3_finalize(sandmo);

    sqlite3_stmt* ret = prepare(h, "INSERT INTO freturn (fr_id, f_id, fact_type, total, state, momid, date, time) "
                                   "VALUES (?, ?, 0, 30, 0, ?, ?, ?)");
    for (int i = 1; i <= returns; ++i) {
        sqlite3_bind_int(ret, 1, i);
        sqlite3_bind_int(ret, 2, i % 2 == 0 ? 0 : i * 29 % invoices + 1);
        sqlite3_bind_int(ret, 3, i % clients + 1);
        text(ret, 4, dayOf(i - 1, returns));
        text(ret, 5, timeOf(i));
        step(ret);
    }
    sqlite3_finalize(ret);
    sqlite3_stmt* back = prepare(h, "INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, "
                                    "cost_total, product_quantity) VALUES (?, 0, ?, 'p', 10, 10, 1)");
    for (qint64 i = 0; i < returnLines; ++i) {
        sqlite3_bind_int64(back, 1, i * returns / returnLines + 1);
        sqlite3_bind_int64(back, 2, i * 15485863 % products + 1);
        step(back);
    }
    sqlite3_finalize(back);

    sqlite3_stmt* damaged = prepare(h, "INSERT INTO expproducts (product_id, product_quantity, date, time, sabab) "
                                       "VALUES (?, ?, ?, ?, 'تالف')");
    for (int i = 0; i < writeOffs; ++i) {
        // Every 50th of a product that is no longer in the catalogue.
        sqlite3_bind_int64(damaged, 1, i % 50 == 0 ? products + 1 + i : qint64(i) * 31 % products + 1);
        sqlite3_bind_double(damaged, 2, 1 + i % 3);
        text(damaged, 3, dayOf(i, writeOffs));
        text(damaged, 4, timeOf(i));
        step(damaged);
    }
    sqlite3_finalize(damaged);

    sqlite3_stmt* expense = prepare(h, "INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                       "VALUES (?, 'مصروف', ?, ?, ?, ?)");
    for (int i = 0; i < expenses; ++i) {
        text(expense, 1, QStringLiteral("حساب %1").arg(i % 40).toUtf8());
        text(expense, 2, dayOf(i, expenses));
        text(expense, 3, timeOf(i));
        sqlite3_bind_int(expense, 4, 1 + i % 3);
        sqlite3_bind_double(expense, 5, 5 + i % 95);
        step(expense);
    }
    sqlite3_finalize(expense);

    // A fifth expenses paid in cash (out), a tenth client receipts, the
    // rest cash sales (in), each naming its record.
    sqlite3_stmt* journal = prepare(h, "INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                                       "VALUES (?, ?, ?, 'بيع', ?, ?, ?)");
    for (int i = 0; i < journalRows; ++i) {
        const bool expense = i % 5 == 0;
        const bool receipt = i % 10 == 1;
        sqlite3_bind_double(journal, 1, 10 + i % 200);
        text(journal, 2, dayOf(i, journalRows));
        text(journal, 3, timeOf(i));
        text(journal, 4, expense ? QByteArray("masrof") : (receipt ? QByteArray("sandam") : QByteArray("fact")));
        sqlite3_bind_int(journal, 5, expense ? i % expenses + 1 : (receipt ? i % clientVouchers + 1 : i % invoices + 1));
        sqlite3_bind_int(journal, 6, expense ? 2 : 1);
        step(journal);
    }
    sqlite3_finalize(journal);
    benchdata::exec(h, "UPDATE money SET total = 125000 WHERE total_id = 1");
    benchdata::exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

inline void fill(const QString& path)
{
    fillSpan(path, Span{3});
}

// A volume file named `name` in the benchmarks' folder, made by `fill`
// unless `kept` names a copy of it that a run before left: the first run
// that finds none there leaves its file there, and the runs after it start
// from that copy instead of making the file again (about 45 s a million
// sale lines). Remove the copy when its fill changes.
inline QString volumeFile(const QString& name, const QString& kept, void (*fill)(const QString&))
{
    if (kept.isEmpty())
        return benchdata::shopFile(fill, name);
    if (!QFile::exists(kept)) {
        const QString made = benchdata::shopFile(fill, name);
        SqlDb::closeAll();
        if (!QFile::copy(made, kept))
            std::fprintf(stderr, "cannot keep the file as %s\n", qPrintable(kept));
        SqlDb::bindPath(made);
        return made;
    }
    const QString copy = benchdata::dir().filePath(name);
    if (!QFile::copy(kept, copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(kept));
        std::abort();
    }
    // The kept file as the program's next start leaves it: the indexes the
    // start makes now, if it was kept before they were added.
    SqlDb::bindPath(copy);
    {
        SqlDb db;
        (void)startup::runAll(db, QString());
    }
    SqlDb::closeAll();
    SqlDb::bindPath(copy);
    return copy;
}

// The file, made at the first call of a run; POS_BENCH_VOLUME, when set,
// names its kept copy (volumeFile).
inline QString dataFile()
{
    static const QString path =
        volumeFile(QStringLiteral("shop.BELVOQ"), qEnvironmentVariable("POS_BENCH_VOLUME"), &fill);
    return path;
}

// The shop of one year and of five (Span), each made at its first call of
// a run; with POS_BENCH_VOLUME set, their kept copies stand beside it with
// ".1year" and ".5years" added to its name.
inline void fillOneYear(const QString& path)
{
    fillSpan(path, Span{1});
}

inline void fillFiveYears(const QString& path)
{
    fillSpan(path, Span{5});
}

inline QString keptBeside(const char* suffix)
{
    const QString kept = qEnvironmentVariable("POS_BENCH_VOLUME");
    return kept.isEmpty() ? QString() : kept + QString::fromLatin1(suffix);
}

inline QString oneYearFile()
{
    static const QString path = volumeFile(QStringLiteral("year1.BELVOQ"), keptBeside(".1year"), &fillOneYear);
    return path;
}

inline QString fiveYearsFile()
{
    static const QString path = volumeFile(QStringLiteral("year5.BELVOQ"), keptBeside(".5years"), &fillFiveYears);
    return path;
}

// One report fetch of the program per repetition on `db`; a failed fetch
// ends the run as an error. The connection is opened first, as the program
// has it open before any report: its open checks the whole file, a cost of
// the file's size that no report pays.
template <typename Fetch>
void runFetch(benchmark::State& state, SqlDb& db, Fetch fetch)
{
    if (!db.intialDb()) {
        state.SkipWithError("the file did not open");
        return;
    }
    benchturns::time(state, [&] { return fetch(db); });
}

// The raw twin of a report: each statement prepared once on `path`, the
// period bound as ?1 and ?2 and `third` as ?3 where the statement has them,
// each read to its end at every call.
inline benchturns::Side statementsSide(const QString& path, const QString& from, const QString& to,
                                       const std::vector<std::string>& statements, const char* third = nullptr)
{
    struct Prepared {
        benchdata::RawHandle raw;
        std::vector<sqlite3_stmt*> statements;
        QByteArray from, to;
        explicit Prepared(const QString& path) : raw(path) {}
        ~Prepared()
        {
            for (sqlite3_stmt* st : statements)
                sqlite3_finalize(st);
        }
    };
    auto twin = std::make_shared<Prepared>(path);
    for (const std::string& sql : statements)
        twin->statements.push_back(twin->raw.prepare(sql.c_str()));
    twin->from = from.toUtf8();
    twin->to = to.toUtf8();
    return [twin, third] {
        for (sqlite3_stmt* st : twin->statements) {
            const int count = sqlite3_bind_parameter_count(st);
            if (count >= 1)
                sqlite3_bind_text(st, 1, twin->from.constData(), -1, SQLITE_STATIC);
            if (count >= 2)
                sqlite3_bind_text(st, 2, twin->to.constData(), -1, SQLITE_STATIC);
            if (count >= 3 && third)
                sqlite3_bind_text(st, 3, third, -1, SQLITE_STATIC);
            benchmark::DoNotOptimize(benchdata::drain(st));
        }
        return true;
    };
}

inline void runStatements(benchmark::State& state, const QString& path, const QString& from, const QString& to,
                          const std::vector<std::string>& statements)
{
    benchturns::time(state, statementsSide(path, from, to, statements));
}

// A report fetch of the program, at every repetition, on its own connection
// to a fresh copy of the file.
template <typename Fetch>
void runFetchOnCopy(benchmark::State& state, Fetch fetch)
{
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    runFetch(state, db, fetch);
}

// The raw twin of a report over the file's year, on a fresh copy.
inline void runYearStatements(benchmark::State& state, const std::vector<std::string>& statements)
{
    runStatements(state, benchdata::freshCopy(dataFile()), yearFrom, yearTo, statements);
}

// The program and its twin in turns, the program on `db` (open) and the
// twin's statements on `path` over the period.
template <typename Fetch>
void runInTurnsOn(benchmark::State& state, SqlDb& db, Fetch fetch, const QString& path, const QString& from,
                  const QString& to, const std::vector<std::string>& statements, const char* third = nullptr)
{
    if (!db.intialDb()) {
        state.SkipWithError("the file did not open");
        return;
    }
    benchturns::run(state, [&] { return fetch(db); }, statementsSide(path, from, to, statements, third));
}

// The program and its twin over the year in turns, both on one fresh copy
// of the file (they only read it).
template <typename Fetch>
void runInTurns(benchmark::State& state, Fetch fetch, const std::vector<std::string>& statements,
                const char* third = nullptr)
{
    const QString copy = benchdata::freshCopy(dataFile());
    SqlDb::bindPath(copy);
    SqlDb db;
    runInTurnsOn(state, db, fetch, copy, yearFrom, yearTo, statements, third);
}

// A report's program side and its raw twin over the year, three repetitions
// each, and the two in turns: `fetch` takes the program's connection, the
// statements are the twin's.
#define REPORT_VOLUME_PAIR(name, fetch, ...)                                                                    \
    void name##_ours(benchmark::State& state) { reportvolume::runFetchOnCopy(state, fetch); }                  \
    BENCHMARK(name##_ours)->Name(#name "/ours")->Unit(benchmark::kMillisecond)->Iterations(3);                    \
    void name##_raw(benchmark::State& state) { reportvolume::runYearStatements(state, {__VA_ARGS__}); }         \
    BENCHMARK(name##_raw)->Name(#name "/raw")->Unit(benchmark::kMillisecond)->Iterations(3);                      \
    void name##_inTurns(benchmark::State& state) { reportvolume::runInTurns(state, fetch, {__VA_ARGS__}); }     \
    BENCHMARK(name##_inTurns)->Name(#name "/in_turns")->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace reportvolume
