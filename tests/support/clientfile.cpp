#include "support/clientfile.h"

#include "base/money.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"

namespace support {

qint64 addClient(const QString& name, double rasif)
{
    query(QStringLiteral("INSERT INTO amil (amil_name, rasif, dmm) VALUES (?, ?, 0)"), {name, rasif});
    return scalarInt(QStringLiteral("SELECT max(amil_num) FROM amil"));
}

qint64 addInvoice(qint64 clientId, double rest, double paye, int factType, int state)
{
    query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                         "VALUES (?, ?, ?, ?, ?, '2024-01-02', '09:00:00', ?)"),
          {factType, paye + rest, paye, rest, clientId, state});
    return scalarInt(QStringLiteral("SELECT max(fact_id) FROM fact"));
}

QStringList rowLines(const QString& sql, const QVariantList& args)
{
    QStringList out;
    for (const Row& r : query(sql, args)) {
        QStringList cells;
        for (const QVariant& v : r.values()) {
            if (v.isNull())
                cells << QStringLiteral("null");
            else if (v.typeId() == QMetaType::Double)
                cells << money::decimalText(v.toDouble());
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString clientAccountTables()
{
    static const QList<std::pair<const char*, const char*>> tables{
        {"amil", "SELECT amil_num, amil_name, rasif FROM amil ORDER BY amil_num"},
        {"fact", "SELECT fact_id, fact_type, total, paye, rest, state, amil_id FROM fact ORDER BY fact_id"},
        {"tasdidfact", "SELECT * FROM tasdidfact ORDER BY id"},
        {"tasdidfactfromfact", "SELECT * FROM tasdidfactfromfact ORDER BY id"},
        {"sandam", "SELECT * FROM sandam ORDER BY sand_id"},
    };
    QStringList out;
    for (const auto& [name, sql] : tables) {
        for (const QString& row : rowLines(QString::fromLatin1(sql)))
            out << QString::fromLatin1(name) + QStringLiteral(": ") + row;
    }
    out << cashBoxTables();
    return out.join(QLatin1Char('\n'));
}

} // namespace support
