#include "domain/catalogue/lastpurchases.h"

#include "data/sqldb.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSharedPointer>
#include <QStringList>

namespace catalogue {
namespace {

// `expression` with its Arabic-Indic digits made Western ones.
QString westernDigits(QString expression)
{
    for (int i = 0; i < 10; ++i)
        expression = QStringLiteral("replace(%1, '%2', '%3')").arg(expression, QString(QChar(0x0660 + i))).arg(i);
    return expression;
}

// A date part of fewer than two characters with "0" before it.
QString padded(const QString& part)
{
    return QStringLiteral("CASE WHEN length(%1) < 2 THEN substr('00' || %1, -2) ELSE %1 END").arg(part);
}

// The purchase lines of the products in the JSON array bound once, each
// with its padded date (the steps kept apart, so that each text is worked
// out once per line); the ten newest per product by date, time and table
// order, newest last in the same order, so that ties keep the table order.
QString lastPurchasesSql()
{
    static const QString sql = [] {
        const QString date = QStringLiteral(
            "CASE WHEN i1 = 0 THEN d WHEN i2 = 0 THEN substr(d, 1, i1) || %1 "
            "ELSE substr(d, 1, i1) || %2 || '-' || %3 END")
                                 .arg(padded(QStringLiteral("rest")), padded(QStringLiteral("substr(rest, 1, i2 - 1)")),
                                      padded(QStringLiteral("substr(rest, i2 + 1)")));
        return QStringLiteral(
                   "WITH raw AS MATERIALIZED (SELECT b.rowid AS line, b.product_id AS id, b.factb_id AS fact, "
                   "b.product_cost AS prix, b.product_quantity AS qunt, %1 AS d, %2 AS time, "
                   "CASE WHEN f.moard_id = 0 THEN '' ELSE COALESCE(r.resc_name, '') END AS moard "
                   "FROM buyprod b JOIN factb f ON f.factb_id = b.factb_id "
                   "LEFT JOIN resc r ON r.resc_num = f.moard_id "
                   "WHERE b.product_id IN (SELECT value FROM json_each(?)) "
                   "AND f.date IS NOT NULL AND f.time IS NOT NULL), "
                   "cut1 AS (SELECT *, instr(d, '-') AS i1, substr(d, instr(d, '-') + 1) AS rest FROM raw), "
                   "cut2 AS MATERIALIZED (SELECT *, instr(rest, '-') AS i2 FROM cut1), "
                   "dated AS (SELECT line, id, fact, prix, qunt, time, moard, %3 AS date FROM cut2), "
                   "ranked AS (SELECT *, ROW_NUMBER() OVER (PARTITION BY id ORDER BY date DESC, time DESC, line DESC) "
                   "AS newest FROM dated) "
                   "SELECT id, date, time, fact, moard, prix, qunt FROM ranked WHERE newest <= %4 "
                   "ORDER BY id, date, time, line")
            .arg(westernDigits(QStringLiteral("f.date")), westernDigits(QStringLiteral("f.time")), date)
            .arg(lastPurchaseCount);
    }();
    return sql;
}

QSharedPointer<const QStringList> groupKeys()
{
    static const auto keys = QSharedPointer<const QStringList>::create(
        QStringList{QStringLiteral("pname"), QStringLiteral("id"), QStringLiteral("date"), QStringLiteral("time"),
                    QStringLiteral("fact"), QStringLiteral("moard"), QStringLiteral("prix"), QStringLiteral("qunt")});
    return keys;
}

} // namespace

QString purchaseProductName(const Row& product)
{
    const QVariant unit = product.value(QStringLiteral("price_unit"));
    const QString name = product.text(QStringLiteral("product_name"));
    if (unit.isNull() || unit.toString() == QLatin1String(" "))
        return name;
    return name + QLatin1Char('[') + unit.toString() + QLatin1Char(']');
}

Result<QList<Rows>> lastPurchasePrices(SqlDb& db, const Rows& loaded)
{
    QJsonArray ids;
    for (const Row& p : loaded)
        ids.append(p.integer(QStringLiteral("product_id")));
    if (ids.isEmpty())
        return QList<Rows>();
    auto read = db.readData(lastPurchasesSql(), {QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))});
    if (!read)
        return read.failure();

    // The lines of each product, in the statement's order.
    QHash<qint64, Rows> lines;
    for (const Row& r : read.value())
        lines[r.integer(QStringLiteral("id"))].append(r);

    const auto keys = groupKeys();
    QList<Rows> groups;
    for (const Row& p : loaded) {
        const qint64 id = p.integer(QStringLiteral("product_id"));
        const auto found = lines.constFind(id);
        if (found == lines.constEnd())
            continue;
        const QString pname = purchaseProductName(p);
        Rows group;
        for (const Row& r : found.value()) {
            group.append(Row(keys, {pname, id, r.value(QStringLiteral("date")), r.value(QStringLiteral("time")),
                                    r.value(QStringLiteral("fact")), r.value(QStringLiteral("moard")),
                                    r.value(QStringLiteral("prix")), r.value(QStringLiteral("qunt"))}));
        }
        groups.append(group);
        // A product loaded twice is reported once.
        lines.remove(id);
    }
    return groups;
}

} // namespace catalogue
