#include "domain/alerts/startalerts.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "data/sqldb.h"

namespace alerts {
namespace {

const QString isoFormat = QStringLiteral("yyyy-MM-dd");

// Streams a check's statement: every row counts, the first few are written.
Result<Found> found(SqlDb& db, const QString& title, const QString& sql, const QVariantList& args,
                    const std::function<QString(const sqliteraw::Cells&)>& text)
{
    Found out;
    out.title = title;
    Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        if (out.count < namedInNotice)
            out.first << text(c);
        ++out.count;
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

} // namespace

Result<Switches> readSwitches(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT isnotif1, isnotif2, isnotif3 FROM notif WHERE id = 1"));
    if (!rows)
        return rows.failure();
    Switches s;
    if (rows.value().isEmpty())
        return s;
    const Row& r = rows.value().first();
    s.lowStock = r.value(QStringLiteral("isnotif1")).toInt() == 1;
    s.expired = r.value(QStringLiteral("isnotif2")).toInt() == 1;
    s.lateClients = r.value(QStringLiteral("isnotif3")).toInt() == 1;
    return s;
}

QString lowStockTitle()
{
    return S::alertLowStock();
}

QString expiredTitle()
{
    return S::alertExpired();
}

QString lateClientsTitle()
{
    return S::alertLateClients();
}

Result<Found> lowStock(SqlDb& db)
{
    // A stock that is no number cannot be told: passed over.
    return found(db, lowStockTitle(),
                 QStringLiteral("SELECT product_name, product_quantity FROM products2 "
                                "WHERE product_qnlim >= product_quantity AND product_qnlim != 0 "
                                "AND typeof(product_quantity) IN ('integer', 'real') ORDER BY product_id"),
                 {}, [](const sqliteraw::Cells& c) {
                     return c.text(0) + S::alertQuantity() + money::decimalText(c.real(1));
                 });
}

Result<Found> expired(SqlDb& db, const QDate& today)
{
    // An expiry date that is no day (none, "null", unreadable) never comes.
    return found(db, expiredTitle(),
                 QStringLiteral("SELECT product_name, stored_date(Date_lim) AS expiry FROM products2 "
                                "WHERE Date_lim != 'null' AND expiry < ? ORDER BY product_id"),
                 {today.toString(isoFormat)},
                 [](const sqliteraw::Cells& c) { return c.text(0) + S::alertSince() + c.text(1); });
}

Result<Found> lateClients(SqlDb& db, const QDate& today)
{
    // Each open live invoice of a client with a term falls due the term's
    // whole days (cut toward zero) after its date; the first overdue one in
    // invoice order gives the client's due date, and the client's invoices
    // are read no further. An invoice date that is no day, or a term that
    // is no number, is passed over.
    return found(db, lateClientsTitle(),
                 QStringLiteral("SELECT amil_name, due FROM (SELECT a.amil_num, a.amil_name, "
                                "(SELECT date(stored_date(f.date), CAST(a.amil_days AS INTEGER) || ' days') AS d "
                                "FROM fact f WHERE f.amil_id = a.amil_num AND f.state = 0 AND f.rest > 0 AND d < ? "
                                "ORDER BY f.fact_id LIMIT 1) AS due "
                                "FROM amil a WHERE typeof(a.amil_days) IN ('integer', 'real') AND a.amil_days != 0) "
                                "WHERE due IS NOT NULL ORDER BY amil_num"),
                 {today.toString(isoFormat)},
                 [](const sqliteraw::Cells& c) { return c.text(0) + S::alertSince() + c.text(1); });
}

Alert notice(const Found& found)
{
    if (found.count == 1 && found.first.size() == 1)
        return {found.title, found.first.first()};
    QStringList lines{S::startAlertsFound().arg(found.count)};
    for (const QString& one : found.first)
        lines << one.simplified();
    if (found.count > found.first.size())
        lines << QStringLiteral("…");
    return {found.title, lines.join(QLatin1Char('\n'))};
}

QDate storedDate(const QString& text)
{
    return QDate::fromString(pos::padDate(pos::arabicToEnglishNumbers(text.trimmed())), QStringLiteral("yyyy-MM-dd"));
}

} // namespace alerts
