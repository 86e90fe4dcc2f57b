// The invoice lists of the report centre on a real data file: the list by
// search, payment boxes and period ends, for sales and purchases, the
// classification of the typed text, and the invoices with their lines that
// the invoice-list documents print.
#include "data/sqldb.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/reportsql.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/rowtext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reportdata::InvoiceSearch;
using reportdata::InvoiceSide;
using reportdata::PayTypes;

// Dates are ISO texts, so their alphabetical order is their order in time, and both end days are
// part of the period.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

class InvoiceListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests refer to parties by number, counting on a fresh file giving 1, 2, 3 in
        // insertion order. Reordering these names changes which invoices a name search finds.
        support::freshDataFile(m_dir);
        // Clients in table order: Karim (1), Karima (2), Omar (3).
        for (const char* name : {"Karim Ali", "karima", "Omar"})
            support::newClient({.name = QString::fromUtf8(name)});
        // Suppliers are numbered apart from the clients: Atlas is 1 and Nord is 2.
        for (const char* name : {"Atlas", "Nord"})
            support::newSupplier({.name = QString::fromUtf8(name)});
    }

    // A sale (or purchase) with its state, type, party and date.
    static qint64 invoice(InvoiceSide side, int type, int state, qint64 party, const char* date, double total = 10)
    {
        // The party number is stored without a check that such a client exists, which lets the
        // tests make invoices of a deleted client (77) or of no client (0). State 0 is a live
        // invoice, 1 a returned one and 2 a cancelled one.
        if (side == InvoiceSide::Sales) {
            support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, state, amil_id, "
                                          "date, time) VALUES (?, ?, 0, 0, 0, 0, ?, ?, ?, '10:00:00')"),
                           {type, total, state, party, QString::fromLatin1(date)});
            // The highest number is the new invoice's as long as numbers ascend and nothing else
            // inserts in between.
            return support::scalarInt(QStringLiteral("SELECT max(fact_id) FROM fact"));
        }
        support::query(QStringLiteral("INSERT INTO factb (fact_type, total, state, moard_id, date, time) "
                                      "VALUES (?, ?, ?, ?, ?, '10:00:00')"),
                       {type, total, state, party, QString::fromLatin1(date)});
        return support::scalarInt(QStringLiteral("SELECT max(factb_id) FROM factb"));
    }

    // Takes the typed text through classifySearch and then listInvoices, and returns the ids in
    // the order received, so that comparing with an expected list checks the order too. The
    // default PayTypes has the four boxes on.
    QList<qint64> listed(InvoiceSide side, const QString& typed, PayTypes types = {},
                         const reportdata::Period& period = march)
    {
        auto rows = reportdata::listInvoices(m_db, side, period, reportdata::classifySearch(typed), types);
        EXPECT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
        QList<qint64> ids;
        for (const auto& r : rows.value())
            ids << r.id;
        return ids;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST(InvoiceSearchTest, DigitsAloneAreANumberAnotherNumberFindsNothing)
{
    using K = InvoiceSearch::Kind;
    // A blank text or 0 means no search. Arabic-Indic digits count as digits, so "٤٢" is 42.
    // "1.5", "-3" and "1e3" are numbers but not digits alone, and the twenty-digit one exceeds the
    // 64-bit limit of 9223372036854775807: these find nothing instead of being searched as names.
    // "12a" is no number, hence a party's name. The number stays 0 for each kind but Number.
    const struct {
        const char* typed;
        K kind;
        qint64 number;
    } cases[] = {
        {"", K::All, 0},          {"   ", K::All, 0},        {"0", K::All, 0},
        {"42", K::Number, 42},    {" 42 ", K::Number, 42},   {"٤٢", K::Number, 42},
        {"1.5", K::Nothing, 0},   {"-3", K::Nothing, 0},     {"1e3", K::Nothing, 0},
        {"99999999999999999999", K::Nothing, 0},             {"Karim", K::Party, 0},
        {"12a", K::Party, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const InvoiceSearch s = reportdata::classifySearch(QString::fromUtf8(c.typed));
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.number, c.number);
    }
}

TEST_F(InvoiceListsTest, SalesListBySearchBoxesAndPeriod)
{
    const InvoiceSide S = InvoiceSide::Sales;
    // The invoices are made in date order, so ids and dates rise together here; the expected lists
    // below rely on this order of creation.
    const qint64 first = invoice(S, 5, 0, 2, "2024-03-01");   // karima, cash, first day
    const qint64 walkIn = invoice(S, 3, 0, 0, "2024-03-10");  // no client, card
    const qint64 karim = invoice(S, 4, 0, 1, "2024-03-15");   // Karim, credit
    const qint64 returned = invoice(S, 5, 1, 1, "2024-03-16");
    const qint64 cancelled = invoice(S, 5, 2, 1, "2024-03-17");
    const qint64 omar = invoice(S, 2, 0, 3, "2024-03-20");    // Omar, cheque
    const qint64 gone = invoice(S, 5, 0, 77, "2024-03-25");   // a client since deleted
    const qint64 last = invoice(S, 5, 0, 1, "2024-03-31");    // Karim, last day
    const qint64 april = invoice(S, 5, 0, 1, "2024-04-01");

    // Cash is type 5, so clearing this box drops the invoices first, gone and last and leaves the
    // card, credit and cheque ones.
    PayTypes noCash;
    noCash.cash = false;
    PayTypes none{false, false, false, false};
    // The boxes are set by position, and the fourth is the cheque; a change in the order of the
    // PayTypes fields would silently change what this case tests.
    PayTypes chequeOnly{false, false, false, true};
    const reportdata::Period backwards{march.to, march.from};
    // Numbers obey the same filters as the open list: an April, returned or cancelled invoice is
    // not found even by its exact number. With ids counted from 1, "3.0" would hit the invoice
    // karim if it were cut down to 3. The search for "karim" gives client 1's invoices (karim,
    // last) before client 2's (first), although first has the lowest id.
    const struct {
        const char* what;
        QString typed;
        PayTypes types;
        reportdata::Period period;
        QList<qint64> ids;
    } cases[] = {
        {"empty: the live invoices of the period", {}, {}, march, {first, walkIn, karim, omar, gone, last}},
        {"a number in the period", QString::number(karim), {}, march, {karim}},
        {"a number outside the period", QString::number(april), {}, march, {}},
        {"a returned number", QString::number(returned), {}, march, {}},
        {"a cancelled number", QString::number(cancelled), {}, march, {}},
        {"a decimal number", QStringLiteral("3.0"), {}, march, {}},
        // "karim" matches Karim Ali and karima: client after client.
        {"a text of several clients", QStringLiteral("karim"), {}, march, {karim, last, first}},
        {"a text of no client", QStringLiteral("Zed"), {}, march, {}},
        {"the cash box off", {}, noCash, march, {walkIn, karim, omar}},
        {"every box off", {}, none, march, {}},
        {"one box on", {}, chequeOnly, march, {omar}},
        {"a text and a box", QStringLiteral("karim"), noCash, march, {karim}},
        {"a period of one day, the last", {}, {}, {march.to, march.to}, {last}},
        {"a start after the end", {}, {}, backwards, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(S, c.typed, c.types, c.period), c.ids);
    }

    // The party names: none, the stored one, "Unknown" for a row gone.
    auto rows = reportdata::listInvoices(m_db, S, march, {}, {});
    // A default search and default boxes ask for the whole period, so six invoices come back.
    ASSERT_TRUE(rows.ok());
    QStringList names;
    for (const auto& r : rows.value())
        names << r.party;
    // Party 0 gives an empty name, while number 77, which has no client row, gives "Unknown"; the
    // two must not be confused.
    EXPECT_EQ(names, (QStringList{QStringLiteral("karima"), QString(), QStringLiteral("Karim Ali"), QStringLiteral("Omar"),
                                  QStringLiteral("Unknown"), QStringLiteral("Karim Ali")}));
    // Index 2 is Karim's credit invoice, after the ones of 1 and 10 March.
    EXPECT_EQ(rows.value()[2].type, 4);
    EXPECT_EQ(rows.value()[2].date, QStringLiteral("2024-03-15"));
}

TEST_F(InvoiceListsTest, PurchaseListBySupplier)
{
    const InvoiceSide P = InvoiceSide::Purchases;
    const qint64 nord = invoice(P, 5, 0, 2, "2024-03-02");
    const qint64 atlas = invoice(P, 4, 0, 1, "2024-03-03");
    const qint64 none = invoice(P, 5, 0, 0, "2024-03-04");
    // A cancelled purchase from Atlas: its id is not kept, since it must show up neither in the
    // open list nor in the search for "a".
    invoice(P, 5, 2, 1, "2024-03-05");
    // The text may stand anywhere in the name and in either case: "a" finds Atlas and "o" finds
    // Nord. The purchase without a supplier appears in the open list but matches no text.
    const struct {
        const char* typed;
        QList<qint64> ids;
    } cases[] = {
        {"", {nord, atlas, none}},
        {"a", {atlas}},           // Atlas only: Nord holds no "a"
        {"o", {nord}},
        {"nobody", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(listed(P, QString::fromUtf8(c.typed)), c.ids);
    }
}

TEST_F(InvoiceListsTest, SheetsCarryTheLinesWithUnitsAndLeaveOutInvoicesWithoutLines)
{
    // Milk has a unit and Soap has none, which gives the two forms of a line's name: "Milk[L]" and
    // plain "Soap".
    support::newProduct({.name = QStringLiteral("Milk"), .barcode = 1, .price = 2, .cost = 1, .unit = QStringLiteral("L")});
    support::newProduct({.name = QStringLiteral("Soap"), .barcode = 2, .price = 3, .cost = 1});
    const auto line = [](qint64 fact, qint64 product, const char* name, double price, double q) {
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "product_quantity, price_total) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                       {fact, product, QString::fromLatin1(name), price, q, price * q});
    };
    // The total of 25 differs on purpose from the sum of the lines, 6 + 3 + 8 = 17, so the check
    // of tf below tells the stored total from one added up from the lines.
    const qint64 credit = invoice(InvoiceSide::Sales, 4, 0, 1, "2024-03-01", 25);
    line(credit, 1, "Milk", 2, 3);
    line(credit, 2, "Soap", 3, 1);
    line(credit, 99, "Old tea", 4, 2); // a product since deleted
    const qint64 cash = invoice(InvoiceSide::Sales, 5, 0, 77, "2024-03-02");
    line(cash, 1, "Milk", 2, 1);
    invoice(InvoiceSide::Sales, 4, 0, 2, "2024-03-03"); // no lines: left out
    // This one does have a line, so its absence from the sheets comes from its state and not from
    // the rule on empty invoices.
    const qint64 cancelled = invoice(InvoiceSide::Sales, 4, 2, 1, "2024-03-04");
    line(cancelled, 1, "Milk", 2, 1);

    auto deferred = reportdata::deferredInvoices(m_db, march);
    ASSERT_TRUE(deferred.ok()) << deferred.failure().detail.toStdString();
    // Of the four invoices one is left: the cash sale is not deferred, the third has no lines and
    // the last is cancelled.
    ASSERT_EQ(deferred.value().size(), 1);
    const reportdata::InvoiceSheet& s = deferred.value().front();
    EXPECT_EQ(s.idf, credit);
    EXPECT_EQ(s.mord, QStringLiteral("Karim Ali"));
    EXPECT_DOUBLE_EQ(s.tf, 25);
    ASSERT_EQ(s.lines.size(), 3);
    EXPECT_EQ(s.lines[0].name, QStringLiteral("Milk[L]"));
    EXPECT_EQ(s.lines[1].name, QStringLiteral("Soap"));
    // With no product row to take a unit from, the line keeps the name stored at the sale.
    EXPECT_EQ(s.lines[2].name, QStringLiteral("Old tea"));
    EXPECT_DOUBLE_EQ(s.lines[0].total, 6);

    auto all = reportdata::liveSalesInvoices(m_db, march);
    ASSERT_TRUE(all.ok());
    // The cash sale joins the credit one here; its client 77 does not exist, hence "Unknown".
    ASSERT_EQ(all.value().size(), 2);
    EXPECT_EQ(all.value()[1].mord, QStringLiteral("Unknown"));

    // Quotations: dated in `time`, no amounts, "Unknown" for a client gone.
    support::query(QStringLiteral("INSERT INTO bonc (total, time, date, amil_id) VALUES (5, '2024-03-09', 'x', 55), "
                                  "(5, '2024-04-09', 'x', 1)"));
    support::query(QStringLiteral("INSERT INTO bonlist (bey_id, bon_id, product_id, product_name, product_cost, "
                                  "product_quantity, cost_total) VALUES (1, 1, 1, 'Milk', 2.5, 2, 5), "
                                  "(1, 2, 1, 'Milk', 2.5, 2, 5)"));
    auto quotes = reportdata::quotations(m_db, march);
    ASSERT_TRUE(quotes.ok()) << quotes.failure().detail.toStdString();
    // The second quotation is dated in April and drops out. The 'x' in the date column shows that
    // the period is compared with the time column.
    ASSERT_EQ(quotes.value().size(), 1);
    EXPECT_FALSE(quotes.value()[0].hasAmounts);
    EXPECT_EQ(quotes.value()[0].mord, QStringLiteral("Unknown"));
    EXPECT_EQ(quotes.value()[0].lines[0].name, QStringLiteral("Milk[L]"));
    // A quotation line's price comes from product_cost, the column bonlist keeps it in.
    EXPECT_DOUBLE_EQ(quotes.value()[0].lines[0].prix, 2.5);
}

// Writes one text per invoice line, repeating the invoice's own fields, in the column order of the
// SELECT it is compared with; the two must change together. Seventeen significant digits tell any
// two different doubles apart, so a slight difference in an amount shows. A sheet without lines
// would add nothing to the list.
QStringList sheetLines(const Result<QList<reportdata::InvoiceSheet>>& sheets)
{
    EXPECT_TRUE(sheets.ok()) << sheets.failure().detail.toStdString();
    QStringList out;
    for (const reportdata::InvoiceSheet& s : sheets.value()) {
        for (const reportdata::SheetLine& l : s.lines) {
            out << QStringLiteral("%1|%2|").arg(s.idf).arg(s.mord)
                       + QStringList{QString::number(s.tf, 'g', 17), QString::number(s.tr, 'g', 17),
                                     QString::number(s.tp, 'g', 17), QString::number(s.rms, 'g', 17),
                                     QString::number(s.tax, 'g', 17), l.name, QString::number(l.prix, 'g', 17),
                                     QString::number(l.qunt, 'g', 17), QString::number(l.total, 'g', 17)}
                             .join(QLatin1Char('|'));
        }
    }
    return out;
}

TEST_F(InvoiceListsTest, SheetsNameTheLinesAsTheProductJoinedByItsNumberDoes)
{
    // The units cover a real one, a blank one and NULL, and the numbers are set by hand so that
    // the lines below can point at them.
    support::query(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, product_brc, price_cost, "
                                  "price_unit) VALUES (1, 'Milk', 2, 1, 1, 'L'), (2, 'Soap', 3, 2, 1, ' '), "
                                  "(3, 'Tea', 3, 3, 1, NULL), (4, 'Rice', 3, 4, 1, 'kg')"));
    // The product is a QVariant so that a line can carry a whole number, a fraction, a text or
    // NULL as its product number.
    const auto line = [](qint64 fact, const QVariant& product, const char* name, double price, double q) {
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "product_quantity, price_total) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                       {fact, product, QString::fromLatin1(name), price, q, price * q});
    };
    const qint64 first = invoice(InvoiceSide::Sales, 4, 0, 1, "2024-03-01", 25);
    line(first, 1, "Milk", 2, 3);
    line(first, 2, "Soap", 3, 1);
    line(first, 3, "Tea", 3, 1);
    line(first, 99, "Old tea", 4, 2);           // a product since deleted
    // If the digit were picked out of the text, this line would become "Rice[kg]".
    line(first, QStringLiteral("x4"), "Rice", 1, 1); // a number stored as a text names no product
    line(first, QVariant(), "Loose", 1, 1);          // no number
    const qint64 last = invoice(InvoiceSide::Sales, 5, 0, 0, "2024-03-31");
    line(last, 4, "Rice", 2.5, 0.5);
    // Cut down to 4 it would wrongly take the unit of Rice; the line above, with a true 4, is the
    // one that gets it.
    line(last, 4.5, "Rice", 2.5, 1); // a number that is no product's
    line(invoice(InvoiceSide::Sales, 4, 1, 2, "2024-03-10"), 1, "Milk", 2, 1); // returned
    line(invoice(InvoiceSide::Sales, 4, 2, 2, "2024-03-11"), 1, "Milk", 2, 1); // cancelled
    line(invoice(InvoiceSide::Sales, 4, 0, 2, "2024-04-01"), 1, "Milk", 2, 1); // after the period
    // Made last but dated before the invoice of 31 March, so an order by date would differ here
    // from the order by number that the query asks for.
    line(invoice(InvoiceSide::Sales, 4, 0, 9, "2024-03-20"), 4, "Rice", 1, 1); // a client since deleted

    // Each line joined to its product by the product's own number.
    const QString sql =
        QStringLiteral("SELECT f.fact_id, CASE WHEN COALESCE(f.amil_id, 0) = 0 THEN '' WHEN p.amil_num IS NULL "
                       "THEN 'Unknown' ELSE p.amil_name END, f.total, f.rest, f.paye, f.rimis, f.tax, "
                       "CASE WHEN pr.product_id IS NULL THEN l.product_name ELSE %1 END, "
                       "l.product_price, l.product_quantity, l.price_total "
                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                       "LEFT JOIN amil p ON p.amil_num = f.amil_id "
                       "LEFT JOIN products2 pr ON pr.product_id = l.product_id "
                       "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0%2 ORDER BY f.fact_id, l.rowid")
            .arg(reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("pr.price_unit")));
    // The first arg call above filled %1 with the name expression, so this one fills the remaining
    // %2, here with no further condition. The dates are bound to ?1 and ?2, which arg leaves
    // alone.
    const QStringList all = support::orderedRowLines(m_db, sql.arg(QString()), {march.from, march.to});
    // Six lines of the first invoice, two of the last and one of the deleted client's. Fixing the
    // count keeps two empty lists from passing as equal.
    ASSERT_EQ(all.size(), 9);
    EXPECT_EQ(sheetLines(reportdata::liveSalesInvoices(m_db, march)), all);
    // The cash invoice's two lines fall away with the type condition, which leaves seven.
    EXPECT_EQ(sheetLines(reportdata::deferredInvoices(m_db, march)),
              support::orderedRowLines(m_db, sql.arg(QStringLiteral(" AND f.fact_type = 4")), {march.from, march.to}));
}

} // namespace
