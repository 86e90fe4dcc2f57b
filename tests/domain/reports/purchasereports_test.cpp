// The purchase reports of a period on a real data file: one shop's March
// of purchases (every payment type, a cancelled and a returned invoice,
// invoices on both ends of the period and just outside it, two suppliers
// of one name, purchases without a supplier, units " ", "kg" and "")
// read by every fetch; what each fetch refuses; the per-entry reports of
// returns (whole and basket, with one number for both), cancellations
// and orders.
#include "base/helpers.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/reports/purchasereports.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using purchases::codes::PayType;
using reportdata::Period;

// Both ends belong to the period: invoices 2 and 8, dated on the first and the last day, are
// expected in the reports, while 1 and 9, one day outside, are not.
const Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};
// The start lies after the end, so no date can fall within it. The fetches given this period must
// succeed with no rows, not fail.
const Period nothing{QStringLiteral("2024-03-31"), QStringLiteral("2024-03-01")};

// The framework builds a new fixture and runs SetUp for each test, so a test may add, break or
// delete rows without another test seeing it.
class PurchaseReportsTest : public ::testing::Test {
protected:
    // The data file and the startup sequence come first, since the inserts need the tables.
    // Products and suppliers follow, then invoices and their lines.
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
        // Products 2 and 4 are both Rice in kg but differ in category: 2 has none, 4 is Food. The
        // report by product therefore joins them in one row, while the report by category keeps
        // them apart.
        exec("INSERT INTO products2 (product_id, product_name, product_brc, price_unit, classname, product_price, price_cost) "
             "VALUES (1, 'Milk', 101, ' ', 'Food', 1, 1), (2, 'Rice', 102, 'kg', NULL, 1, 1), (3, 'Soap', 103, '', 'Home', 1, 1), "
             "(4, 'Rice', 104, 'kg', 'Food', 1, 1)");
        // Suppliers 1 and 2 share a name but not a phone number, so grouping by name shows in the
        // sums and in which phone is kept. Nord's missing phone must read as an empty text.
        exec("INSERT INTO resc (resc_num, resc_name, resc_number) VALUES (1, 'Atlas', '0555'), (2, 'Atlas', '0666'), "
             "(3, 'Nord', NULL)");
        // id, type, state, supplier, date, time, total, paye, rest, discount, tax
        invoice(1, 5, 0, 1, "2024-02-29", "09:00:00", 10, 10, 0, 0, 0);
        invoice(2, 5, 0, 1, "2024-03-01", "09:00:00", 100, 100, 0, 2, 1.5);
        invoice(3, 4, 0, 3, "2024-03-10", "10:00:00", 50, 20, 30, 0.5, 0);
        // Supplier 0 stands for a purchase without one, and the empty QVariant stores NULL as the
        // tax, which the sums must count as nothing and the export must leave as an empty cell.
        invoice(4, 3, 0, 0, "2024-03-15", "11:00:00", 30, 30, 0, 0, QVariant());
        // The time is stored in Arabic-Indic digits; the reports that show it are expected to give
        // 10:30:00.
        invoice(5, 2, 0, 2, "2024-03-20", "١٠:٣٠:٠٠", 70, 70, 0, 0, 0);
        // State 2 is cancelled and state 1, on the next invoice, is returned. Their large totals,
        // and the discount of 5 and tax of 7 here, would change the expected sums visibly if
        // either slipped into a report of live invoices.
        invoice(6, 5, 2, 1, "2024-03-25", "12:00:00", 1000, 1000, 0, 5, 7);
        invoice(7, 5, 1, 3, "2024-03-26", "13:00:00", 500, 500, 0, 0, 0);
        invoice(8, 4, 0, 3, "2024-03-31", "14:00:00", 40, 0, 40, 0, 0);
        invoice(9, 5, 0, 1, "2024-04-01", "09:00:00", 10, 10, 0, 0, 0);
        // The lines of a live invoice add up to its stored total: invoice 2 has 20 x 2 + 20 x 3 =
        // 100. Reports built from lines and reports built from invoices can thus both be expected
        // to reach 290.
        line(1, 1, "Milk", 10, 1);
        line(2, 1, "Milk", 20, 2);
        line(2, 2, "Rice", 20, 3);
        line(3, 3, "Soap", 10, 5);
        line(4, 4, "Rice", 30, 1);
        line(5, 1, "Lait", 70, 1); // the name stored on the line, not the catalogue's
        line(8, 1, "Milk", 20, 2);
        line(9, 1, "Milk", 10, 1);
    }

    // A failed ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded with its SQL, and the caller goes on to its next statement.
    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.failure().detail.toStdString();
    }

    // The four amounts are plain doubles side by side, so a swapped pair would compile; the order
    // is total, paid, rest, discount. The tax is a QVariant so that a caller can store NULL.
    void invoice(int id, int type, int state, int supplier, const char* date, const char* time, double total,
                 double paye, double rest, double discount, const QVariant& tax)
    {
        exec("INSERT INTO factb (factb_id, fact_type, state, moard_id, date, time, total, paye, rest, rimis, tax) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {id, type, state, supplier, QString::fromUtf8(date), QString::fromUtf8(time), total, paye, rest, discount,
              tax});
    }

    void line(int invoice, int product, const char* name, double cost, double quantity)
    {
        // The invoice number fills bey_id as well, so lines of one invoice share it and only the
        // rowid tells them apart. The line's total is derived here: a cost of 20 and a quantity of
        // 3 store 60.
        exec("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
             "product_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {invoice, invoice, product, QString::fromUtf8(name), cost, cost * quantity, quantity});
    }

    // The returns of the per-entry tests: invoice 7 returned whole as
    // return 1, then basket return 7, whose lines carry the same number.
    void returns()
    {
        // A return with an invoice in f_id is a whole one; the baskets have 0 there. Return 8
        // names supplier 9, who is not among the suppliers, and is expected to show as Unknown,
        // not under the name kept in its row.
        exec("INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, state, momid, momname, date, time) VALUES "
             "(1, 7, 1, 0, 0, 3, 'Nord', '2024-03-26', '13:05:00'), "
             "(7, 0, 1, 14, 0, 0, '', '2024-03-27', '١٥:٠٠:٠٠'), "
             "(8, 0, 1, 5, 0, 9, 'Gone', '2024-03-28', '16:00:00'), "
             "(9, 0, 1, 3, 0, 0, '', '2024-03-29', '16:00:00'), "
             "(10, 0, 1, 6, 0, 0, '', '2024-04-02', '16:00:00')");
        // The linekind settles whose number fbr_id is: with 1 it is the returned invoice's, with 2
        // the return's own. Both the Rice and the Milk line carry 7, yet Rice belongs to return 1
        // and Milk to basket return 7.
        exec("INSERT INTO retprod (fbr_id, type, product_id, product_name, product_cost, cost_total, product_quantity, "
             "linekind) VALUES (7, 1, 2, 'Rice', 15, 30, 2, 1), (7, 1, 1, 'Milk', 14, 14, 1, 2), "
             "(8, 1, 3, 'Soap', 5, 5, 1, 2), (10, 1, 1, 'Milk', 6, 6, 1, 2)");
        // Return 9 has no line.
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

// Turns rows into texts so that one comparison covers their number, their order and the chosen
// fields, and a mismatch prints readably. No rows give an empty list.
template <typename T, typename F>
QStringList linesOf(const QList<T>& rows, F text)
{
    QStringList out;
    for (const T& r : rows)
        out << text(r);
    return out;
}

QString n(double x)
{
    return QString::number(x);
}

TEST_F(PurchaseReportsTest, TheMovementListsEveryLineOfTheLiveInvoicesWithTheirDiscountsAndTaxes)
{
    const auto report = reportdata::purchaseMovement(m_db, march);
    ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
    EXPECT_EQ(linesOf(report.value().rows,
                      [](const reportdata::PurchaseLine& l) {
                          // The number goes in by an arg of its own because the arg that fills
                          // several places at once takes only strings.
                          return QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(l.fid)
                              .arg(l.date, l.pname, n(l.prix), n(l.qunt), n(l.total));
                      }),
              (QStringList{"2 2024-03-01 Milk 20 2 40", "2 2024-03-01 Rice 20 3 60", "3 2024-03-10 Soap 10 5 50",
                           "4 2024-03-15 Rice 30 1 30", "5 2024-03-20 Lait 70 1 70", "8 2024-03-31 Milk 20 2 40"}));
    // The six lines come to 40 + 60 + 50 + 30 + 70 + 40 = 290, and their quantities to 2 + 3 + 5 +
    // 1 + 1 + 2 = 14.
    EXPECT_DOUBLE_EQ(report.value().totalCost, 290);
    EXPECT_DOUBLE_EQ(report.value().totalQuantity, 14);
    // Invoices 2 and 3 once each, though invoice 2 has two lines.
    EXPECT_DOUBLE_EQ(report.value().discount, 2.5);
    // The tax is invoice 2's alone: invoice 4 stores NULL, and the 7 of the cancelled invoice 6
    // stays out.
    EXPECT_DOUBLE_EQ(report.value().tax, 1.5);
}

TEST_F(PurchaseReportsTest, ProductsAndCategoriesAreGroupedInTheOrderTheyAreFirstMet)
{
    // The catalogue's names now: Lait is product 1, Milk.
    const auto products = reportdata::purchasesByProduct(m_db, march);
    ASSERT_TRUE(products.ok()) << products.failure().detail.toStdString();
    // Milk gathers invoices 2, 5 and 8: a quantity of 2 + 1 + 2 = 5 and a cost of 40 + 70 + 40 =
    // 150. Rice adds products 2 and 4, 60 + 30 = 90, and keeps the barcode of the first met. A
    // unit of one blank adds no brackets, an empty one adds "[]".
    EXPECT_EQ(linesOf(products.value().rows,
                      [](const reportdata::ProductPurchase& r) {
                          return QStringLiteral("%1 %2 %3 %4").arg(r.name).arg(r.brc).arg(n(r.qunt), n(r.total));
                      }),
              (QStringList{"Milk 101 5 150", "Rice[kg] 102 4 90", "Soap[] 103 5 50"}));
    EXPECT_DOUBLE_EQ(products.value().totalCost, 290);
    EXPECT_DOUBLE_EQ(products.value().totalQuantity, 14);

    const auto categories = reportdata::purchasesByCategory(m_db, march);
    ASSERT_TRUE(categories.ok()) << categories.failure().detail.toStdString();
    // The last figure adds up the unit costs of the lines, not weighted by quantity: Food has 20 +
    // 70 + 20 from Milk and 30 from product 4, 140 in all. Product 2 has no category and falls
    // under the label for uncategorised goods.
    EXPECT_EQ(linesOf(categories.value().rows,
                      [](const reportdata::CategoryLine& r) {
                          return QStringLiteral("%1 %2 %3 %4").arg(r.cls, n(r.qunt), n(r.total), n(r.prix));
                      }),
              (QStringList{"Food 6 180 140", QStringLiteral("غير مصنف 3 60 20"), "Home 5 50 10"}));
    EXPECT_DOUBLE_EQ(categories.value().total, 290);
    EXPECT_DOUBLE_EQ(categories.value().quantity, 14);

    // A line order that differs from the invoice order: a re-posted invoice
    // 2 writes its lines after those of later invoices.
    exec("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, product_quantity) "
         "SELECT bey_id, factb_id, product_id, product_name, product_cost, cost_total, product_quantity FROM buyprod "
         "WHERE factb_id = 2");
    // The copies must be written before this delete, which removes the two oldest rows of invoice
    // 2 and leaves the copies with the highest rowids. The limit of 2 matches the number of lines
    // SetUp gave that invoice.
    exec("DELETE FROM buyprod WHERE rowid IN (SELECT rowid FROM buyprod WHERE factb_id = 2 ORDER BY rowid LIMIT 2)");
    const auto reposted = reportdata::purchasesByProduct(m_db, march);
    ASSERT_TRUE(reposted.ok());
    // By rowid the first line of the period would now be invoice 3's Soap. Milk and Rice still
    // lead only if the lines are read in the order of their invoices.
    EXPECT_EQ(reposted.value().rows.value(0).name, QStringLiteral("Milk"));
    EXPECT_EQ(reposted.value().rows.value(1).name, QStringLiteral("Rice[kg]"));
}

TEST_F(PurchaseReportsTest, EachPaymentTypeListsItsOwnLiveInvoices)
{
    // One payment type with the rows and the total it should give. The four totals, 100 + 90 + 30
    // + 70, make up the 290 of the other reports, so no live invoice is missed or counted twice.
    struct Case {
        PayType type;
        QStringList rows;
        double total;
    };
    const QList<Case> cases{
        // Invoice 1 lies before the period, 9 after it, 6 is cancelled and 7 returned.
        {PayType::Cash, {"2 2024-03-01 Atlas 100"}, 100},
        {PayType::Term, {"3 2024-03-10 Nord 50", "8 2024-03-31 Nord 40"}, 90},
        {PayType::Card, {"4 2024-03-15  30"}, 30},
        {PayType::Cheque, {"5 2024-03-20 Atlas 70"}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto report = reportdata::purchasesOfType(m_db, march, c.type);
        ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
        // The card row has two blanks in a row because invoice 4 has no supplier and its name is
        // empty.
        EXPECT_EQ(linesOf(report.value().rows,
                          [](const reportdata::TypedPurchase& r) {
                              return QStringLiteral("%1 %2 %3 %4").arg(r.factid).arg(r.date, r.mord, n(r.total));
                          }),
                  c.rows);
        EXPECT_DOUBLE_EQ(report.value().total, c.total);
        const auto none = reportdata::purchasesOfType(m_db, nothing, c.type);
        ASSERT_TRUE(none.ok());
        EXPECT_TRUE(none.value().rows.isEmpty());
        EXPECT_DOUBLE_EQ(none.value().total, 0);
    }
}

TEST_F(PurchaseReportsTest, AllMethodsSumsTheStoredPaidAndRest)
{
    const auto report = reportdata::purchasesAllMethods(m_db, march);
    ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
    EXPECT_EQ(linesOf(report.value().rows,
                      [](const reportdata::MethodPurchase& r) {
                          return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(r.factid)
                              .arg(r.type)
                              .arg(r.date, r.time, n(r.paye), n(r.rest), n(r.total));
                      }),
              (QStringList{"2 5 2024-03-01 09:00:00 100 0 100", "3 4 2024-03-10 10:00:00 20 30 50",
                           "4 3 2024-03-15 11:00:00 30 0 30", "5 2 2024-03-20 10:30:00 70 0 70",
                           "8 4 2024-03-31 14:00:00 0 40 40"}));
    // Paid is 100 + 20 + 30 + 70 + 0 = 220 and rest is 30 + 40 = 70, which together give the total
    // of 290.
    EXPECT_DOUBLE_EQ(report.value().total, 290);
    EXPECT_DOUBLE_EQ(report.value().paye, 220);
    EXPECT_DOUBLE_EQ(report.value().rest, 70);
}

TEST_F(PurchaseReportsTest, SuppliersAreGroupedByNameAndThoseWithoutOneTogether)
{
    // A supplier named "NoName" joins the purchases without a supplier.
    exec("INSERT INTO resc (resc_num, resc_name, resc_number) VALUES (4, 'NoName', '0777')");
    // This invoice has no lines and still counts, so the report must work from the invoices
    // themselves. It raises the total from 290 to 295.
    invoice(10, 5, 0, 4, "2024-03-16", "09:00:00", 5, 5, 0, 0, 0);
    const auto report = reportdata::purchasesBySupplier(m_db, march);
    ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
    // Atlas joins suppliers 1 and 2, 100 + 70 = 170, with the phone of the one met first. The
    // nameless row is 30 + 5 = 35 and shows no phone, though supplier 4 has one. Nord's returned
    // invoice 7 adds to neither of its sums.
    EXPECT_EQ(linesOf(report.value().rows,
                      [](const reportdata::SupplierPurchase& r) {
                          return QStringLiteral("%1|%2|%3|%4").arg(r.mord, r.phone, n(r.sumTotal), n(r.sumTotalReturn));
                      }),
              (QStringList{"Atlas|0555|170|0", "Nord||90|0", "||35|0"}));
    EXPECT_DOUBLE_EQ(report.value().total, 295);
}

TEST_F(PurchaseReportsTest, TheExportHasTheLiveInvoicesWithTheirStoredTaxAndTheWorkbookName)
{
    const auto rows = reportdata::purchasesToExport(m_db, march);
    ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    const spreadsheet::Sheet sheet = reportdata::purchaseSheet(rows.value());
    QStringList cells;
    for (const spreadsheet::CellRow& r : sheet.rows) {
        QStringList row;
        // The kind is written before the text so that a number exported as text would not pass for
        // a number.
        for (const spreadsheet::Cell& c : r)
            row << QString::number(int(spreadsheet::kindOf(c))) + QLatin1Char(':') + spreadsheet::cellText(c);
        cells << row.join(QLatin1Char(' '));
    }
    const QString t = QString::number(int(spreadsheet::CellKind::Text)) + QLatin1Char(':');
    const QString i = QString::number(int(spreadsheet::CellKind::Integer)) + QLatin1Char(':');
    const QString r = QString::number(int(spreadsheet::CellKind::Real)) + QLatin1Char(':');
    const QString e = QString::number(int(spreadsheet::CellKind::Empty)) + QLatin1Char(':');
    EXPECT_EQ(sheet.name, QStringLiteral("Sheet1"));
    EXPECT_EQ(cells.value(0), QStringList({t + "invoice_id", t + "invoice_date", t + "invoice_time", t + "invoice_type",
                                           t + "suppiler", t + "Tax", t + "Total"})
                                  .join(QLatin1Char(' ')));
    // One heading and the five live invoices. This has to stop the test on a mismatch, because the
    // cells below are reached by index without a check of the range.
    ASSERT_EQ(cells.size(), 6);
    // A real cell keeps a decimal even when whole, so 100 reads as 100.0, unlike the integer cell
    // of the invoice number.
    EXPECT_EQ(cells[1], QStringList({i + "2", t + "2024-03-01", t + "09:00:00", t + S::Cash(), t + "Atlas", r + "1.5",
                                     r + "100.0"})
                            .join(QLatin1Char(' ')));
    // No supplier, no tax stored.
    EXPECT_EQ(cells[3], QStringList({i + "4", t + "2024-03-15", t + "11:00:00", t + S::Card(), e + "", e + "", r + "30.0"})
                            .join(QLatin1Char(' ')));
    // Fields 2 and 3 are the time and the payment type. Splitting at blanks finds them because the
    // number and the date before them contain none.
    EXPECT_EQ(cells[4].section(QLatin1Char(' '), 2, 3), t + "10:30:00 " + t + S::Check());

    // The name joins the date as given and the time without its colons, 09:05:07 becoming 090507.
    EXPECT_EQ(reportdata::purchaseExportFileName(QStringLiteral("2024-03-31"), QStringLiteral("09:05:07")),
              QStringLiteral("allshop2024-03-31090507.xlsx"));
}

TEST_F(PurchaseReportsTest, AnInvoiceOfAGoneSupplierOrALineWithoutANumberFailsItsReport)
{
    // The row to damage must be one that the fetch reads: invoice 2 for the cash report, for
    // example, since it is the only live cash invoice of the period.
    struct Case {
        const char* name;
        const char* breakIt;
        const char* mendIt;
        std::function<Status(SqlDb&)> fetch;
    };
    // The fetches return results of different types; this reduces them to a Status so that one
    // table can hold them. The cases capture it by reference, so it is declared before them and
    // outlives them.
    auto status = [](auto r) { return r.ok() ? Status() : Status(r.failure()); };
    // Supplier 99 does not exist, which is an error, unlike supplier 0, which means none. The text
    // 'abc' stays text in the total's column, and moving product 3 to number 33 leaves its
    // purchase line pointing at nothing.
    const QList<Case> cases{
        {"a gone supplier: cash", "UPDATE factb SET moard_id = 99 WHERE factb_id = 2",
         "UPDATE factb SET moard_id = 1 WHERE factb_id = 2",
         [&](SqlDb& db) { return status(reportdata::purchasesOfType(db, march, PayType::Cash)); }},
        {"a gone supplier: by supplier", "UPDATE factb SET moard_id = 99 WHERE factb_id = 3",
         "UPDATE factb SET moard_id = 3 WHERE factb_id = 3",
         [&](SqlDb& db) { return status(reportdata::purchasesBySupplier(db, march)); }},
        {"a gone supplier: export", "UPDATE factb SET moard_id = 99 WHERE factb_id = 8",
         "UPDATE factb SET moard_id = 3 WHERE factb_id = 8",
         [&](SqlDb& db) { return status(reportdata::purchasesToExport(db, march)); }},
        {"a total that is no number", "UPDATE factb SET total = 'abc' WHERE factb_id = 4",
         "UPDATE factb SET total = 30 WHERE factb_id = 4",
         [&](SqlDb& db) { return status(reportdata::purchasesAllMethods(db, march)); }},
        {"a line total of none", "UPDATE buyprod SET cost_total = NULL WHERE factb_id = 3",
         "UPDATE buyprod SET cost_total = 50 WHERE factb_id = 3",
         [&](SqlDb& db) { return status(reportdata::purchaseMovement(db, march)); }},
        {"a product that is gone: by product", "UPDATE products2 SET product_id = 33 WHERE product_id = 3",
         "UPDATE products2 SET product_id = 3 WHERE product_id = 33",
         [&](SqlDb& db) { return status(reportdata::purchasesByProduct(db, march)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Succeeding first shows that the later failure comes from the damage alone. It also shows
        // that the previous case was mended, where both read the same data.
        ASSERT_TRUE(c.fetch(m_db).ok()) << "whole before";
        exec(c.breakIt);
        EXPECT_FALSE(c.fetch(m_db).ok());
        exec(c.mendIt);
    }
}

TEST_F(PurchaseReportsTest, ReturnsOfWholeInvoicesAndBasketsAreListedWithTheirOwnLines)
{
    returns();
    const auto sheets = reportdata::purchaseReturns(m_db, march);
    ASSERT_TRUE(sheets.ok()) << sheets.failure().detail.toStdString();
    QStringList out;
    for (const reportdata::InvoiceSheet& s : sheets.value()) {
        QStringList lines;
        for (const reportdata::SheetLine& l : s.lines)
            lines << QStringLiteral("%1 %2x%3=%4").arg(l.name, n(l.prix), n(l.qunt), n(l.total));
        // The total is the one stored on the return, not the sum of its lines: return 1 shows 0
        // beside a line of 30.
        out << QStringLiteral("%1 [%2] %3 %4 %5: %6")
                   .arg(s.idf)
                   .arg(s.mord, n(s.tf), s.day, s.time, lines.join(QStringLiteral(", ")));
    }
    // Return 1 is invoice 7's, whose lines carry the number 7 as the basket
    // return 7's do; return 9 has no line; return 10 lies after the period.
    EXPECT_EQ(out, (QStringList{"1 [Nord] 0 2024-03-26 13:05:00: Rice[kg] 15x2=30",
                                "7 [] 14 2024-03-27 15:00:00: Milk 14x1=14",
                                "8 [Unknown] 5 2024-03-28 16:00:00: Soap[] 5x1=5"}));
}

TEST_F(PurchaseReportsTest, CancelledInvoicesOrdersAndLiveInvoicesWithTheirLines)
{
    // Cancelled invoice 6 has its lines in a table of their own. Invoice 11, cancelled with no
    // line there, is expected to give no sheet.
    exec("INSERT INTO canceldbey (factb_id, product_id, product_name, product_cost, product_tax, cost_total, "
         "product_quantity) VALUES (6, 1, 'Milk', 100, 0, 1000, 10)");
    invoice(11, 5, 2, 0, "2024-03-27", "09:00:00", 9, 9, 0, 0, 0); // cancelled without lines
    // The time column of the orders holds a date, and the period is applied to it: order 2, in
    // April, stays out. Order 3 has supplier 0 and shows an empty name.
    exec("INSERT INTO bonc2 (bon_id, total, time, amil_id) VALUES (1, 25, '2024-03-05', 3), (2, 8, '2024-04-05', 3), "
         "(3, 4, '2024-03-06', 0)");
    exec("INSERT INTO bonlist2 (bey_id, bon_id, product_id, product_name, product_cost, cost_total, product_quantity) "
         "VALUES (1, 1, 2, 'Rice', 5, 25, 5), (2, 2, 1, 'Milk', 8, 8, 1), (3, 3, 1, 'Milk', 4, 4, 1)");
    auto text = [](const QList<reportdata::InvoiceSheet>& sheets) {
        QStringList out;
        for (const reportdata::InvoiceSheet& s : sheets) {
            QStringList lines;
            for (const reportdata::SheetLine& l : s.lines)
                lines << QStringLiteral("%1 %2x%3=%4").arg(l.name, n(l.prix), n(l.qunt), n(l.total));
            out << QStringLiteral("%1 [%2] %3/%4/%5/%6/%7: %8")
                       .arg(s.idf)
                       .arg(s.mord, n(s.tf), n(s.tr), n(s.tp), n(s.rms), n(s.tax), lines.join(QStringLiteral(", ")));
        }
        return out;
    };
    // The three fetches share one signature, so a plain function pointer is enough and they can be
    // run by the same loop.
    struct Case {
        const char* name;
        Result<QList<reportdata::InvoiceSheet>> (*fetch)(SqlDb&, const Period&);
        QStringList sheets;
    };
    // Live invoices show the names stored on their lines with the unit of the catalogue's product:
    // Lait stays Lait, while Rice gains [kg]. Invoice 3, stored with 50 in total, 20 paid and 30
    // of rest, prints as 50/30/20, the rest ahead of the paid.
    const QList<Case> cases{
        {"cancelled: names as kept", &reportdata::cancelledPurchases, {"6 [Atlas] 1000/0/1000/5/7: Milk 100x10=1000"}},
        {"orders by the date in their time column",
         &reportdata::purchaseOrders,
         {"1 [Nord] 25/0/0/0/0: Rice 5x5=25", "3 [] 4/0/0/0/0: Milk 4x1=4"}},
        {"the live invoices with their units",
         &reportdata::livePurchaseInvoices,
         {"2 [Atlas] 100/0/100/2/1.5: Milk 20x2=40, Rice[kg] 20x3=60", "3 [Nord] 50/30/20/0.5/0: Soap[] 10x5=50",
          "4 [] 30/0/30/0/0: Rice[kg] 30x1=30", "5 [Atlas] 70/0/70/0/0: Lait 70x1=70",
          "8 [Nord] 40/40/0/0/0: Milk 20x2=40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sheets = c.fetch(m_db, march);
        ASSERT_TRUE(sheets.ok()) << sheets.failure().detail.toStdString();
        // Joining the sheets into one text makes a mismatch print as readable lines.
        EXPECT_EQ(text(sheets.value()).join('\n').toStdString(), c.sheets.join('\n').toStdString());
        const auto none = c.fetch(m_db, nothing);
        ASSERT_TRUE(none.ok());
        EXPECT_TRUE(none.value().isEmpty());
    }
}

TEST_F(PurchaseReportsTest, PurchaseOrdersAreFoundOnTheirDate)
{
    QStringList plan;
    // EXPLAIN QUERY PLAN returns the steps SQLite would take, without running the select. The
    // query is written out here, so it checks the index on the time column and not the text of the
    // orders' fetch.
    for (const Row& r : support::query(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM bonc2 WHERE time BETWEEN ? AND ?"),
                                       {march.from, march.to}))
        plan << r.text(QStringLiteral("detail"));
    // Selecting all columns matters to the wording: if the index alone could answer the query,
    // SQLite would write USING COVERING INDEX and this text would not be found.
    EXPECT_TRUE(plan.join(QLatin1Char(';')).contains(QStringLiteral("USING INDEX bonc2_time"))) << plan.join(';').toStdString();
}

} // namespace
