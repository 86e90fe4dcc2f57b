/*
 * Sets the cash balance and turns the cash box tables into text that tests can compare. The
 * readers hand a query to lines(), which passes each value through cell() and joins a row with
 * bars. Their queries sort by id, so the row order does not vary between two reads.
 */
#include "support/cashboxfile.h"

#include "base/money.h"
#include "support/datafile.h"

namespace support {
namespace {

QString cell(const QVariant& v)
{
    // Tested first, because toString() on a null value gives an empty string and NULL would then
    // look like empty text.
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::Double)
        return money::decimalText(v.toDouble());
    return v.toString();
}

QStringList lines(const QString& sql)
{
    QStringList out;
    for (const Row& r : query(sql)) {
        QStringList cells;
        for (const QVariant& v : r.values())
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

void setCashBalance(double total)
{
    // Inserts row 1 or overwrites its total, so repeated calls leave a single balance row.
    query(QStringLiteral("INSERT INTO money (total_id, total) VALUES (1, ?) "
                         "ON CONFLICT (total_id) DO UPDATE SET total = excluded.total"),
          {total});
}

double cashBalance()
{
    return scalarReal(QStringLiteral("SELECT total FROM money WHERE total_id = 1"));
}

QString cashBoxTables()
{
    // SELECT * brings the ids in as well, unlike the row readers below. An empty table adds no
    // line.
    static const QList<std::pair<const char*, const char*>> tables{
        {"money", "SELECT * FROM money ORDER BY total_id"},
        {"editboxmoney", "SELECT * FROM editboxmoney ORDER BY rapp_id"},
        {"fromboxmoney", "SELECT * FROM fromboxmoney ORDER BY id"},
        {"Masrofat", "SELECT * FROM Masrofat ORDER BY mas_id"},
    };
    QStringList out;
    for (const auto& [name, sql] : tables) {
        for (const QString& row : lines(QString::fromLatin1(sql)))
            out << QString::fromLatin1(name) + QStringLiteral(": ") + row;
    }
    return out.join(QLatin1Char('\n'));
}

QStringList journalRows()
{
    return lines(QStringLiteral("SELECT amount, date, time, type, couse, typename, tablee_id FROM editboxmoney "
                                "ORDER BY rapp_id"));
}

QStringList depositRows()
{
    return lines(QStringLiteral("SELECT amount, date, time, byn, type FROM fromboxmoney ORDER BY id"));
}

QStringList expenseRows()
{
    return lines(QStringLiteral("SELECT foracc, byn, date, time, mas_type, amount FROM Masrofat ORDER BY mas_id"));
}

} // namespace support
