#include "domain/reports/statements.h"

#include "base/exactdecimal.h"
#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "data/clientopenings.h"
#include "data/clientpayments.h"
#include "domain/parties/partyrecord.h"
#include "domain/parties/suppliercodes.h"
#include "domain/purchases/records.h"
#include "domain/purchases/returnrecords.h"
#include "domain/reports/momentorder.h"
#include "domain/reports/reportsql.h"
#include "domain/returns/returnrecords.h"

#include <QDate>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace reportdata {
namespace {

using reportsql::number;

// An opening read from this many movements or more is kept.
constexpr qint64 keptFromRows = 256;

// What the counter took for the client's sales invoice `f` (a table
// alias): on a credit sale, its "ss" payment rows; on a cash sale, what it
// was paid less the change handed back and less what reached it from
// elsewhere (the vouchers and other invoices' surplus that paid it, each
// on the statement as its own record). The payments are found on their
// invoice (+ keeps the voucher number off its index: the payments of no
// voucher are those of every invoice of the file).
QString paidAtCounter(const QString& f)
{
    return QStringLiteral("CASE WHEN %1.fact_type = 5 THEN %2 - %3 "
                          "- (SELECT TOTAL(%4) FROM tasdidfact e WHERE e.fact_id = %1.fact_id AND e.sandid <> 0) "
                          "- (SELECT TOTAL(%5) FROM tasdidfactfromfact l WHERE l.fact_id = %1.fact_id) "
                          "ELSE (SELECT TOTAL(%4) FROM tasdidfact e WHERE e.fact_id = %1.fact_id AND +e.sandid = 0 "
                          "AND e.byn = 'ss') END")
        .arg(f, number(f + QStringLiteral(".paye")), number(f + QStringLiteral(".returner")),
             number(QStringLiteral("e.amount")), number(QStringLiteral("l.amount")));
}

// The movements of client ?1 as one read, each select giving: source,
// table order, type, b, money, id, date, time, laho, alih, variant, note.
// The printed description is made from the source, its variant, the id,
// b and the note (clientRowText); a sale's amount is its debit (read from
// `alih`: the sum its total needs is made once). `dated` turns a date
// column into the period's (or the opening's) condition. With
// `paymentsFiled`, the payments are found among those filed under the
// client (startup::createClientPayments) on their date, instead of under
// each of the client's invoices.
//
// A returned invoice leaves the statement with its own rows; what stays of
// it is what moved money between the client and the shop: the vouchers
// that paid it (their own rows), the surplus it paid elsewhere or kept
// (the invoices it paid, the balance), and its return, which credits what
// the counter took for it and, when its money went back out of the
// cashier, debits what was handed back.
template <typename Dated>
QString clientMovements(Dated dated, bool paymentsFiled)
{
    // What the invoice asked of the client: its total, which has its lines'
    // discounts off already, less the discount typed at the payment (what
    // its `rimis` holds beside the lines' own). A line of no discount adds
    // nothing to the lines' sum: only the discounted lines are read.
    const QString total = QStringLiteral("%1 - (%2 - (SELECT TOTAL(%3 * %4) FROM saledprod d WHERE d.fact_id = f.fact_id "
                                         "AND d.rimis <> 0))")
                              .arg(number(QStringLiteral("f.total")), number(QStringLiteral("f.rimis")),
                                   number(QStringLiteral("d.rimis")), number(QStringLiteral("d.product_quantity")));
    // The payments of live invoices of the period: found under the client
    // and the date, each checked against itself and its invoice (a filed
    // row may be older than a change of either), or under each invoice.
    const QString payments =
        paymentsFiled ? QStringLiteral("FROM client_payments m JOIN tasdidfact p ON p.id = m.id "
                                       "JOIN fact f ON f.fact_id = p.fact_id "
                                       "WHERE m.amil_id = ?1 AND %1 AND f.amil_id = ?1 AND f.state = 0 AND %2 ")
                            .arg(dated(QStringLiteral("m.date")), dated(QStringLiteral("p.date")))
                      : QStringLiteral("FROM tasdidfact p JOIN fact f ON f.fact_id = p.fact_id "
                                       "WHERE f.amil_id = ?1 AND f.state = 0 AND %1 ")
                            .arg(dated(QStringLiteral("p.date")));
    return QStringLiteral(
               // Old sales returns kept in the purchase-return table.
               "SELECT 1 AS src, r.rowid AS ord, 'r' AS type, 'aa' AS b, %2 AS money, r.fbr_id AS id, r.date AS date, "
               "r.time AS time, %3 AS laho, 0 AS alih, 0 AS variant, r.f_id || '' AS note "
               "FROM fbreturn r WHERE r.momid = ?1 AND r.fact_type = 0 AND %4 "
               "UNION ALL "
               // Live credit and cash sales.
               "SELECT 2, f.rowid, 'f', COALESCE(f.byn, ''), 0, f.fact_id, f.date, f.time, "
               "CASE WHEN f.fact_type = 5 THEN %6 ELSE 0 END, %5, f.fact_type = 4, NULL "
               "FROM fact f WHERE f.amil_id = ?1 AND f.fact_type IN (4, 5) AND f.state = 0 AND %7 "
               "UNION ALL "
               // Vouchers.
               "SELECT 3, v.rowid, 's', COALESCE(v.byn, ''), %8, v.sand_id, v.date, v.time, "
               "CASE WHEN v.sand_type = 1 THEN %8 ELSE 0 END, CASE WHEN v.sand_type = 2 THEN %8 ELSE 0 END, "
               "CASE WHEN v.sand_type = 1 THEN 1 WHEN v.byn = 'ss' THEN 2 ELSE 0 END, NULL "
               "FROM sandam v WHERE v.amil_id = ?1 AND %9 "
               "UNION ALL "
               // Payments on live invoices: taken at the sale, or of no
               // voucher (a voucher's own payments show as the voucher).
               "SELECT 4, p.rowid, 'f', 'r[]', %10, p.fact_id, p.date, p.time, %10, "
               "CASE WHEN p.byn = 'ss' THEN 0 ELSE %10 END, CASE WHEN p.byn = 'ss' THEN 1 ELSE 0 END, p.fact_id || '' "
               "%11"
               "AND (p.byn = 'ss' OR NOT EXISTS (SELECT 1 FROM sandam s WHERE s.sand_id = p.sandid)) "
               "UNION ALL "
               // Returns: a basket whose money went onto the client's
               // account credits it; an invoice's return credits what the
               // counter took for the invoice and debits what went back out
               // of the cashier.
               "SELECT 5, r.rowid, 'f', 'r[]', %12, r.fr_id, r.date, r.time, "
               "CASE WHEN r.f_id = 0 THEN %12 ELSE COALESCE(%17, 0) END, "
               "CASE WHEN r.f_id = 0 OR %13 THEN 0 ELSE %12 END, 0, NULL "
               "FROM freturn r LEFT JOIN fact f ON r.f_id <> 0 AND f.fact_id = r.f_id "
               "WHERE r.momid = ?1 AND (r.f_id <> 0 OR %13) AND %14 "
               "UNION ALL "
               // Year-closing carry-overs.
               "SELECT 6, c.rowid, 'cfy', 'r[]', %15, c.cfy_id, c.date, c.time, "
               "CASE WHEN %15 >= 0 THEN %15 ELSE 0 END, CASE WHEN %15 < 0 THEN -%15 ELSE 0 END, 0, "
               "CAST(substr(c.date, 1, 4) AS INTEGER) || '' "
               "FROM cfyiftitah c WHERE c.type_cfy = 'amil' AND c.amil_id = ?1 AND %16")
        .arg(number(QStringLiteral("r.total")), number(QStringLiteral("r.retrnmoney")),
             dated(QStringLiteral("r.date")), total, paidAtCounter(QStringLiteral("f")), dated(QStringLiteral("f.date")),
             number(QStringLiteral("v.mlgh")), dated(QStringLiteral("v.date")))
        .arg(number(QStringLiteral("p.amount")), payments, number(QStringLiteral("r.total")),
             returns::creditedToClientSql(QStringLiteral("r")), dated(QStringLiteral("r.date")),
             number(QStringLiteral("c.amount")), dated(QStringLiteral("c.date")), paidAtCounter(QStringLiteral("f")));
}

// The printed description of a client's movement, from what its select
// gives (clientMovements). A note that is none (a number of no value) has
// no description, as a text joined with nothing in SQL is none.
QString clientRowText(int source, qint64 variant, qint64 id, const QString& b, const QString& note, bool noNote)
{
    static const QString oldReturn = QStringLiteral("   فاتورة مرتج مبيعات رقم ");
    static const QString ofInvoice = QStringLiteral(" ف م رقم ");
    static const QString creditSale = QStringLiteral("ف م اجل رقم ");
    static const QString cashSale = QStringLiteral("فاتورة مبيعات نقدا رقم ");
    static const QString receipt = QStringLiteral("سند ق ر ");
    static const QString payment = QStringLiteral("سند ص ر ");
    static const QString fromTheCounter = QStringLiteral("سداد من شاشة المبيعات للعميل");
    static const QString paidAtTheSale = QStringLiteral("سداد من شاشة البيع للعميل ف ر ");
    static const QString paidLater = QStringLiteral("تسديد للعميل فاتورة اجل ر ");
    static const QString returned = QStringLiteral("فاتورة مرتج مبيعات ر ");
    static const QString carriedOver = QStringLiteral("رصيد افتتاحي من إقفال السنة المالية  [ ");
    static const QString colon = QStringLiteral(" : ");
    const QString number = QString::number(id);
    switch (source) {
    case 1:
        return noNote ? QString() : QString(oldReturn % number % ofInvoice % note);
    case 2:
        return variant == 1 ? QString(creditSale % number % colon % b) : QString(cashSale % number);
    case 3:
        return (variant == 1 ? receipt : payment) % number % colon % (variant == 2 ? fromTheCounter : b);
    case 4:
        return noNote ? QString() : (variant == 1 ? paidAtTheSale : paidLater) + note;
    case 5:
        return returned + number;
    default:
        return noNote ? QString() : QString(carriedOver % note % QLatin1String(" ]"));
    }
}

// A cell's text; the few texts the movements' selects write themselves
// (their types and marks) are shared from one copy each.
QString cellText(const sqliteraw::Cells& c, int i)
{
    static const QString f = QStringLiteral("f"), s = QStringLiteral("s"), r = QStringLiteral("r"),
                         cfy = QStringLiteral("cfy"), none = QStringLiteral("r[]"), aa = QStringLiteral("aa");
    const QByteArrayView utf8 = c.utf8(i);
    switch (utf8.size()) {
    case 0:
        return QString();
    case 1:
        switch (utf8.front()) {
        case 'f':
            return f;
        case 's':
            return s;
        case 'r':
            return r;
        }
        break;
    case 2:
        if (utf8 == "aa")
            return aa;
        break;
    case 3:
        if (utf8 == "r[]")
            return none;
        if (utf8 == "cfy")
            return cfy;
        break;
    }
    return QString::fromUtf8(utf8);
}

// The movements of supplier ?1 as one read, each select giving: kind,
// table order, date, time, laho, alih, byn.
template <typename Dated>
QString supplierMovements(Dated dated)
{
    using purchases::codes::paidAtPosting;
    const QString fromAccount =
        QStringLiteral("((SELECT TOTAL(%1) FROM tasdidfactb a WHERE a.factb_id = f.factb_id AND a.sandid <> 0) "
                       "+ (SELECT TOTAL(%2) FROM tasdidfactbfromfact b WHERE b.factb_id = f.factb_id))")
            .arg(number(QStringLiteral("a.amount")), number(QStringLiteral("b.amount")));
    return QStringLiteral(
               // Live credit purchases, less the discount of the invoice.
               "SELECT 1 AS kind, f.rowid AS ord, f.date AS date, f.time AS time, %1 AS laho, 0 AS alih, "
               "'فاتورة مشتريات اجل رقم ' || f.factb_id AS byn "
               "FROM factb f WHERE f.moard_id = ?1 AND f.fact_type = 4 AND f.state = 0 AND %2 "
               "UNION ALL "
               // Cash purchases paid beyond their total: the live ones, and
               // what a return or a cancellation left with the supplier
               // (below 0: what the other rows count twice).
               "SELECT 2, f.rowid, f.date, f.time, CASE WHEN f.state <> 0 AND %16 < 0 THEN -%16 ELSE 0 END, "
               "CASE WHEN f.state = 0 THEN abs(%3) WHEN %16 > 0 THEN %16 ELSE 0 END, "
               "'وارد من شاشة المشتريات للمورد' "
               "FROM factb f WHERE f.moard_id = ?1 AND f.fact_type IN (4, 5) "
               "AND (f.state = 0 AND f.fact_type = 5 AND %3 < 0 OR f.state <> 0 AND %16 <> 0) AND %2 "
               "UNION ALL "
               // What the supplier's account paid of live cash purchases
               // (vouchers that reached one while it was open, the surplus
               // of other invoices), as the vouchers count on their side,
               // and what one still owes (a cash purchase open again once
               // the surplus that had paid it went back).
               "SELECT 2, f.rowid, f.date, f.time, %15 + max(%3, 0), 0, 'فاتورة مشتريات نقدا رقم ' || f.factb_id "
               "FROM factb f WHERE f.moard_id = ?1 AND f.fact_type = 5 AND f.state = 0 AND %2 AND %15 + max(%3, 0) > 0 "
               "UNION ALL "
               // Vouchers. The refund voucher of a returned invoice counts
               // only what it moves beyond the payments of that invoice
               // that stay on the statement (vouchers, the supplier's debt
               // set against it): what was paid at posting leaves with the
               // invoice.
               "SELECT 3, v.rowid, v.date, v.time, CASE WHEN v.sand_type = 1 THEN %4 ELSE 0 END, "
               "CASE WHEN v.sand_type <> 2 THEN 0 "
               "WHEN v.byn = '%10' THEN max(0, %4 - (SELECT TOTAL(%5) FROM tasdidfactb p "
               "WHERE p.factb_id = v.fid AND p.byn IS NOT '%11')) ELSE %4 END, "
               "CASE WHEN v.sand_type = 1 THEN 'سند ق ر ' || v.sand_id || ' :' || COALESCE(v.byn, '') "
               "ELSE 'سند ص ر ' || v.sand_id || ' : ' || CASE WHEN v.byn = 'ss' THEN 'سداد من شاشة المشتريات للمورد' "
               "ELSE COALESCE(v.byn, '') END END "
               "FROM sandmo v WHERE v.resc_num = ?1 AND %6 "
               "UNION ALL "
               // What was paid on the purchase screen for live invoices.
               "SELECT 4, p.rowid, p.date, p.time, 0, %5, 'سداد من شاشة المشتريات للمورد ف ر ' || p.factb_id "
               "FROM tasdidfactb p JOIN factb f ON f.factb_id = p.factb_id "
               "WHERE f.moard_id = ?1 AND f.state = 0 AND p.byn = '%11' AND %7 "
               "UNION ALL "
               // Goods sent back without an invoice whose money went onto the
               // supplier's account (one refunded into the cash box leaves
               // the account as it was), found on the supplier's index (the
               // unary plus keeps the invoice-number index, where every
               // basket return shares the number 0, out of the choice).
               "SELECT 5, r.rowid, r.date, r.time, 0, %8, 'فاتورة مرتجع مشتريات رقم ' || r.fbr_id "
               "FROM fbreturn r WHERE r.momid = ?1 AND +r.f_id = 0 AND %14 AND %9 "
               "UNION ALL "
               // Year-closing carry-overs.
               "SELECT 6, c.rowid, c.date, c.time, %12, 0, "
               "'رصيد إفتتاحي من إقفال السنة المالية  [ ' || substr(c.date, 1, 4) || ' ]' "
               "FROM cfyiftitah c WHERE c.type_cfy = 'moard' AND c.amil_id = ?1 AND %13")
        .arg(number(QStringLiteral("f.total")) + QStringLiteral(" - ") + number(QStringLiteral("f.rimis")),
             dated(QStringLiteral("f.date")), number(QStringLiteral("f.rest")), number(QStringLiteral("v.mlgh")), number(QStringLiteral("p.amount")), dated(QStringLiteral("v.date")),
             dated(QStringLiteral("p.date")), number(QStringLiteral("r.total")), dated(QStringLiteral("r.date")))
        .arg(suppliers::codes::refundStatement, paidAtPosting, number(QStringLiteral("c.amount")),
             dated(QStringLiteral("c.date")))
        .arg(purchases::creditedToSupplierSql(QStringLiteral("r")))
        .arg(fromAccount, number(purchases::leftOnAccountSql(QStringLiteral("f"))));
}

QString inPeriod(const QString& column)
{
    return column + QStringLiteral(" BETWEEN ?2 AND ?3");
}

QString untilDay(const QString& column)
{
    return column + QStringLiteral(" <= ?2");
}

QString afterDayUntil(const QString& column)
{
    return column + QStringLiteral(" > ?2 AND ") + column + QStringLiteral(" <= ?3");
}

QString normalDate(const QString& stored)
{
    return pos::padDate(pos::arabicToEnglishNumbers(stored));
}

QString normalTime(const QString& stored)
{
    return pos::padTime(pos::arabicToEnglishNumbers(stored));
}

// The two sides of a statement, summed exactly.
struct Sides {
    ExactDecimal laho;
    ExactDecimal alih;
    void add(const ExactDecimal& l, const ExactDecimal& a)
    {
        laho += l;
        alih += a;
    }
    void add(const Sides& other) { add(other.laho, other.alih); }
    // alih less laho: what a client owes the shop.
    ExactDecimal owed() const
    {
        ExactDecimal d = alih;
        d -= laho;
        return d;
    }
};

// An exact value as the statement prints it: rounded once to the shop's
// `places` decimals.
double shown(const ExactDecimal& x, int places)
{
    return x.rounded(places);
}

// The read of the amounts of a read of movements (its columns `laho` and
// `alih`).
QString sidesSql(const QString& movements)
{
    return QStringLiteral("SELECT m.laho, m.alih FROM (") + movements + QStringLiteral(") m");
}

// The statements' texts, made once: they are the same at every call, and
// making them again cost more than a short statement's reads. Each comes
// in two forms: with the payments found among those filed under the
// client (`filed`), and under each invoice.
const QString& clientPeriodSql(bool filed)
{
    static const QString sql[2] = {clientMovements(&inPeriod, false), clientMovements(&inPeriod, true)};
    return sql[filed ? 1 : 0];
}

const QString& clientOpeningSql(bool filed)
{
    static const QString sql[2] = {sidesSql(clientMovements(&untilDay, false)),
                                   sidesSql(clientMovements(&untilDay, true))};
    return sql[filed ? 1 : 0];
}

// The sums of a client's movements dated after ?2 up to ?3 (dates compared
// as the statement compares them, as stored).
const QString& clientBetweenSql(bool filed)
{
    static const QString sql[2] = {sidesSql(clientMovements(&afterDayUntil, false)),
                                   sidesSql(clientMovements(&afterDayUntil, true))};
    return sql[filed ? 1 : 0];
}

const QString& supplierPeriodSql()
{
    static const QString sql =
        QStringLiteral("SELECT * FROM (") + supplierMovements(&inPeriod) + QStringLiteral(") ORDER BY 3, 4, 1, 2");
    return sql;
}

const QString& supplierOpeningSql()
{
    static const QString sql = sidesSql(supplierMovements(&untilDay));
    return sql;
}

// The exact sums of the amounts read by `sql` (of sidesSql), and how many
// rows they sum.
Status sidesOf(SqlDb& db, const QString& sql, const QVariantList& args, Sides& sides, qint64* rows = nullptr)
{
    return db.streamData(sql, args,
                         [&](const sqliteraw::Cells& c) {
                             sides.add(ExactDecimal::fromDouble(c.real(0)), ExactDecimal::fromDouble(c.real(1)));
                             if (rows)
                                 ++*rows;
                             return true;
                         });
}

// The kept opening of client `clientId` up to `lastDay` (startup::
// createClientOpenings): the exact sums of its movements dated on or
// before that day. Nothing when none is kept, when one cannot be read
// back, or when the file does not watch the movements.
Result<std::optional<Sides>> keptOpening(SqlDb& db, qint64 clientId, const QString& lastDay)
{
    auto watched = startup::clientOpeningsWatched(db);
    if (!watched)
        return watched.failure();
    if (!watched.value())
        return std::optional<Sides>();
    std::optional<Sides> out;
    const Status read =
        db.streamData(QStringLiteral("SELECT laho, alih FROM client_openings WHERE amil_id = ? AND lastday = ?"),
                      {clientId, lastDay}, [&](const sqliteraw::Cells& c) {
                          const auto laho = ExactDecimal::fromText(c.text(0));
                          const auto alih = ExactDecimal::fromText(c.text(1));
                          if (laho && alih)
                              out = Sides{*laho, *alih};
                          return false;
                      });
    if (!read)
        return read.failure();
    return out;
}

// Keeps the opening of client `clientId` up to `lastDay`, summed from the
// newest kept opening before it and the movements between the two (or
// from every movement up to it), in a transaction of its own: the
// movements it reads cannot change before it is kept, and the watching
// triggers delete it at any later change that moves it.
Status keepOpening(SqlDb& db, qint64 clientId, const QString& lastDay)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        if (!startup::clientOpeningsWatched(d).value())
            return;
        if (keptOpening(d, clientId, lastDay).value())
            return;
        Sides sides;
        QString from;
        d.streamData(QStringLiteral("SELECT lastday, laho, alih FROM client_openings "
                                    "WHERE amil_id = ? AND lastday < ? ORDER BY lastday DESC LIMIT 1"),
                     {clientId, lastDay}, [&](const sqliteraw::Cells& c) {
                         const auto laho = ExactDecimal::fromText(c.text(1));
                         const auto alih = ExactDecimal::fromText(c.text(2));
                         if (laho && alih) {
                             from = c.text(0);
                             sides = Sides{*laho, *alih};
                         }
                         return false;
                     })
            .value();
        const bool filed = startup::clientPaymentsWatched(d).value();
        if (from.isEmpty())
            sidesOf(d, clientOpeningSql(filed), {clientId, lastDay}, sides).value();
        else
            sidesOf(d, clientBetweenSql(filed), {clientId, from, lastDay}, sides).value();
        d.insertData(QStringLiteral("INSERT INTO client_openings (amil_id, lastday, laho, alih) VALUES (?, ?, ?, ?)"),
                     {clientId, lastDay, sides.laho.shortest(), sides.alih.shortest()})
            .value();
    });
}

StatementSums sumsOf(const Sides& sides, int places)
{
    return {shown(sides.laho, places), shown(sides.alih, places), shown(sides.owed(), places)};
}

} // namespace

QString dayBefore(const QString& date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return {};
    return d.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// The last day of the year before that of `from` ("yyyy-MM-dd"): where a
// kept opening of a statement from `from` ends.
QString yearBefore(const QString& from)
{
    return QString::number(from.left(4).toInt() - 1).rightJustified(4, QLatin1Char('0')) + QStringLiteral("-12-31");
}

// The exact sums of client `clientId`'s movements dated on or before `day`,
// the day before `from`: the kept opening up to the end of the year before
// with the movements since, else every movement up to `day`. `summed`
// counts the movements read when no opening was kept.
Status clientOpening(SqlDb& db, qint64 clientId, const QString& from, const QString& day, bool filed, Sides& sides,
                     qint64& summed)
{
    const QString lastDay = yearBefore(from);
    auto kept = keptOpening(db, clientId, lastDay);
    if (!kept)
        return kept.failure();
    if (!kept.value())
        return sidesOf(db, clientOpeningSql(filed), {clientId, day}, sides, &summed);
    sides = *kept.value();
    if (lastDay == day)
        return {};
    return sidesOf(db, clientBetweenSql(filed), {clientId, lastDay, day}, sides);
}

Result<ClientStatement> readClientStatement(SqlDb& db, qint64 clientId, const Period& period, int places,
                                            qint64& openingRows)
{
    const QString day = dayBefore(period.from);
    if (day.isEmpty())
        return Failure::technical(QStringLiteral("statement from '%1'").arg(period.from));
    ClientStatement out;
    auto known = parties::exists(db, parties::Party::Client, clientId);
    if (!known)
        return known.failure();
    if (!known.value())
        return out;
    auto filed = startup::clientPaymentsWatched(db);
    if (!filed)
        return filed.failure();

    struct Read {
        int source = 0;
        qint64 tableOrder = 0;
        StatementRow row;
        ExactDecimal laho;
        ExactDecimal alih;
    };
    QList<Read> read;
    const Status done = db.streamData(
        clientPeriodSql(filed.value()),
        {clientId, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            Read r;
            r.source = int(c.integer(0));
            r.tableOrder = c.integer(1);
            r.row.type = cellText(c, 2);
            r.row.b = cellText(c, 3);
            r.row.id = c.integer(5);
            r.row.date = normalDate(c.text(6));
            r.row.time = normalTime(c.text(7));
            const double laho = c.real(8);
            const double alih = c.real(9);
            // A sale's amount is its debit.
            r.row.money = r.source == 2 ? alih : c.real(4);
            r.laho = ExactDecimal::fromDouble(laho);
            r.alih = ExactDecimal::fromDouble(alih);
            r.row.byn = clientRowText(r.source, c.integer(10), r.row.id, r.row.b, c.text(11), c.isNull(11));
            read.append(std::move(r));
            return true;
        });
    if (!done)
        return done.failure();
    // The rows as they are gathered, source by source and each source in
    // its table's order, then by their moments (rows of one moment keep
    // that order). Only the positions are sorted.
    std::vector<int> order(size_t(read.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&read](int a, int b) {
        const Read& x = read.at(a);
        const Read& y = read.at(b);
        return x.source != y.source ? x.source < y.source : x.tableOrder < y.tableOrder;
    });
    std::vector<qint64> keys(order.size());
    qint64 lastKey = std::numeric_limits<qint64>::min();
    for (int at : order) {
        if (const std::optional<qint64> k = momentKey(read.at(at).row.date, read.at(at).row.time))
            lastKey = *k;
        keys[size_t(at)] = lastKey;
    }
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });

    // The balance pass: a running exact sum, each row's amounts and
    // balance shown.
    Sides inPeriodSides;
    QList<StatementRow> rows;
    rows.reserve(read.size());
    for (int at : order) {
        Read& r = read[at];
        inPeriodSides.add(r.laho, r.alih);
        r.row.rasdid = shown(inPeriodSides.owed(), places);
        r.row.laho = shown(r.laho, places);
        r.row.alih = shown(r.alih, places);
        rows.append(std::move(r.row));
    }

    Sides openingSides;
    const Status opened = clientOpening(db, clientId, period.from, day, filed.value(), openingSides, openingRows);
    if (!opened)
        return opened.failure();
    Sides wholeSides = openingSides;
    wholeSides.add(inPeriodSides);
    out.period = sumsOf(inPeriodSides, places);
    out.opening = sumsOf(openingSides, places);
    out.whole = sumsOf(wholeSides, places);

    StatementRow opening;
    opening.type = QStringLiteral("afterdate");
    opening.b = QStringLiteral("afterdate");
    opening.money = out.opening.totbakif;
    opening.date = day;
    opening.time = QStringLiteral("00:00:00");
    opening.laho = out.opening.tlaho;
    opening.alih = out.opening.talih;
    opening.byn = QStringLiteral("حتى تاريخ ") + day;
    out.records.reserve(rows.size() + 1);
    out.records.append(std::move(opening));
    out.records.append(std::move(rows));
    return out;
}

Result<SupplierStatement> readSupplierStatement(SqlDb& db, qint64 supplierId, const Period& period, int places)
{
    const QString day = dayBefore(period.from);
    if (day.isEmpty())
        return Failure::technical(QStringLiteral("statement from '%1'").arg(period.from));
    SupplierStatement out;
    auto known = parties::exists(db, parties::Party::Supplier, supplierId);
    if (!known)
        return known.failure();
    if (!known.value())
        return out;

    Sides sides;
    const Status opened = sidesOf(db, supplierOpeningSql(), {supplierId, day}, sides);
    if (!opened)
        return opened.failure();
    out.openingLaho = shown(sides.laho, places);
    out.openingAlih = shown(sides.alih, places);
    out.rows.append(SupplierStatementRow{day, QStringLiteral("00:00:00"), out.openingLaho, out.openingAlih,
                                         QStringLiteral(" ما قبل تاريخ ") + period.from + QStringLiteral(" ")});

    const Status read = db.streamData(
        supplierPeriodSql(),
        {supplierId, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            const ExactDecimal laho = ExactDecimal::fromDouble(c.real(4));
            const ExactDecimal alih = ExactDecimal::fromDouble(c.real(5));
            sides.add(laho, alih);
            out.rows.append(
                SupplierStatementRow{c.text(2), normalTime(c.text(3)), shown(laho, places), shown(alih, places), c.text(6)});
            return true;
        });
    if (!read)
        return read.failure();
    // The shop owes the supplier what it was credited beyond its debits.
    ExactDecimal owes = sides.laho;
    owes -= sides.alih;
    out.closing = shown(owes, places);
    // Dates as stored: the order of their moments, the opening first.
    sortRowsByMoment(out.rows, [](const SupplierStatementRow& r) -> const QString& { return r.date; },
                     [](const SupplierStatementRow& r) -> const QString& { return r.time; });
    return out;
}

} // namespace

// The party's check, the period's rows and the opening's sums read one
// state of the file, under one lock.
// An opening of many movements read from them is kept for the next
// statement of the same year (its figures are the same either way): a
// statement that cannot keep it (a file it cannot write, a workstation
// writing) is not failed for that, and does not wait for another
// workstation's lock to keep it.
Result<ClientStatement> clientStatement(SqlDb& db, qint64 clientId, const Period& period, int places)
{
    qint64 openingRows = 0;
    auto out = db.readSnapshot([&] { return readClientStatement(db, clientId, period, places, openingRows); });
    if (out && openingRows >= keptFromRows && !db.inTransaction() && !db.inReadSnapshot()) {
        const SqlDb::NoLockWait giveUpWhenLocked;
        (void)keepOpening(db, clientId, yearBefore(period.from));
    }
    return out;
}

Status keepClientOpening(SqlDb& db, qint64 clientId, const QString& lastDay)
{
    return keepOpening(db, clientId, lastDay);
}

Result<SupplierStatement> supplierStatement(SqlDb& db, qint64 supplierId, const Period& period, int places)
{
    return db.readSnapshot([&] { return readSupplierStatement(db, supplierId, period, places); });
}

} // namespace reportdata
