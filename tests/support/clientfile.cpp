/*
 * Writes clients and their invoices into the bound data file and prints the account tables as
 * text. Clients go through newClient, invoices are inserted directly, and the printout ends with
 * cashBoxTables().
 */
#include "support/clientfile.h"

#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"

namespace support {

qint64 addClient(const QString& name, double rasif)
{
    return newClient({.name = name, .balance = rasif});
}

// The total is derived: `paye` 20 and `rest` 30 store 50. The client's `rasif` is not changed, so
// a test sets a matching balance itself.
qint64 addInvoice(qint64 clientId, double rest, double paye, int factType, int state)
{
    query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                         "VALUES (?, ?, ?, ?, ?, '2024-01-02', '09:00:00', ?)"),
          {factType, paye + rest, paye, rest, clientId, state});
    return scalarInt(QStringLiteral("SELECT max(fact_id) FROM fact"));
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
    return tablesText(tables) + QLatin1Char('\n') + cashBoxTables();
}

} // namespace support
