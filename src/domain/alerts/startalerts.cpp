#include "domain/alerts/startalerts.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"

#include <QDebug>

namespace alerts {
namespace {

QString text(const Row& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

void skipped(const char* check, const QString& what)
{
    qWarning().noquote() << "start alert" << check << "skipped a row:" << what;
}

} // namespace

QDate storedDate(const QString& text)
{
    return QDate::fromString(pos::padDate(pos::arabicToEnglishNumbers(text.trimmed())), QStringLiteral("yyyy-MM-dd"));
}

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

Result<QList<Alert>> lowStock(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral(
        "SELECT product_name, product_quantity FROM products2 "
        "WHERE product_qnlim >= product_quantity AND product_qnlim != 0 ORDER BY product_id"));
    if (!rows)
        return rows.failure();
    QList<Alert> out;
    for (const Row& r : rows.value()) {
        bool number = false;
        const double quantity = r.value(QStringLiteral("product_quantity")).toDouble(&number);
        if (!number) {
            skipped("low stock", text(r, "product_name"));
            continue;
        }
        out << Alert{lowStockTitle, text(r, "product_name") + QStringLiteral("\nالكمية ") + money::decimalText(quantity)};
    }
    return out;
}

Result<QList<Alert>> expired(SqlDb& db, const QDate& today)
{
    auto rows = db.readData(QStringLiteral(
        "SELECT product_name, Date_lim FROM products2 WHERE Date_lim != 'null' ORDER BY product_id"));
    if (!rows)
        return rows.failure();
    QList<Alert> out;
    for (const Row& r : rows.value()) {
        const QString raw = text(r, "Date_lim");
        if (raw.trimmed().isEmpty())
            continue; // no expiry date
        const QDate date = storedDate(raw);
        if (!date.isValid()) {
            skipped("expiry", raw);
            continue;
        }
        if (date < today)
            out << Alert{expiredTitle, text(r, "product_name") + QStringLiteral("\n منذ ")
                                           + date.toString(QStringLiteral("yyyy-MM-dd"))};
    }
    return out;
}

Result<QList<Alert>> lateClients(SqlDb& db, const QDate& today)
{
    // Open live invoices of the clients with a term, one row per client and
    // invoice date, the earliest invoice of that date first.
    auto rows = db.readData(QStringLiteral(
        "SELECT a.amil_num, a.amil_name, a.amil_days, f.date, MIN(f.fact_id) AS first_id "
        "FROM amil a JOIN fact f ON f.amil_id = a.amil_num AND f.state = 0 AND f.rest > 0 "
        "WHERE a.amil_days != 0 AND a.amil_days != '' "
        "GROUP BY a.amil_num, f.date ORDER BY a.amil_num, first_id"));
    if (!rows)
        return rows.failure();
    QList<Alert> out;
    qint64 reported = -1;
    for (const Row& r : rows.value()) {
        const qint64 client = r.value(QStringLiteral("amil_num")).toLongLong();
        if (client == reported)
            continue;
        bool number = false;
        const double term = r.value(QStringLiteral("amil_days")).toDouble(&number);
        const QDate date = storedDate(text(r, "date"));
        if (!number || !date.isValid()) {
            skipped("late clients", text(r, "date"));
            continue;
        }
        // Calendar days, whatever the clock does in between.
        const QDate due = date.addDays(qint64(term));
        if (!(due < today))
            continue;
        reported = client;
        out << Alert{lateClientsTitle, text(r, "amil_name") + QStringLiteral("\n منذ ") + due.toString(QStringLiteral("yyyy-MM-dd"))};
    }
    return out;
}

} // namespace alerts
