#include "data/clientpayments.h"

#include "data/sqldb.h"
#include "data/ownobjects.h"

namespace startup {
namespace {

// Files payments under the client of their invoice, replacing the row of
// the same client and payment: `select` gives the client, the payment's
// number and its date, `from` where they are read.
QString file(const QString& select, const QString& from)
{
    return QStringLiteral("INSERT OR REPLACE INTO client_payments (amil_id, id, date) SELECT %1 %2; ").arg(select, from);
}

// A payment (NEW) under the client of its invoice, and the payments of an
// invoice (NEW) under its client.
QString fileThePayment()
{
    return file(QStringLiteral("f.amil_id, NEW.id, NEW.date"),
                QStringLiteral("FROM fact f WHERE f.fact_id = NEW.fact_id AND f.amil_id IS NOT NULL"));
}

QString fileTheInvoicesPayments()
{
    return file(QStringLiteral("NEW.amil_id, p.id, p.date"),
                QStringLiteral("FROM tasdidfact p WHERE p.fact_id = NEW.fact_id AND NEW.amil_id IS NOT NULL"));
}

QString trigger(const char* name, const char* event, const QString& body)
{
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS client_payments_%1 AFTER %2 FOR EACH ROW BEGIN %3END")
        .arg(QString::fromLatin1(name), QString::fromLatin1(event), body);
}

const QString& tableStatement()
{
    static const QString statement =
        QStringLiteral("CREATE TABLE IF NOT EXISTS client_payments (amil_id INTEGER NOT NULL, id INTEGER NOT NULL, "
                       "date TEXT, PRIMARY KEY (amil_id, id)) WITHOUT ROWID");
    return statement;
}

} // namespace

const QStringList& clientPaymentsStatements()
{
    static const QStringList statements{
        tableStatement(),
        QStringLiteral("CREATE INDEX IF NOT EXISTS client_payments_date ON client_payments (amil_id, date)"),
        trigger("tasdidfact_insert", "INSERT ON tasdidfact", fileThePayment()),
        trigger("tasdidfact_update", "UPDATE OF id, fact_id, date ON tasdidfact", fileThePayment()),
        // A payment gone takes its row with it while its invoice still
        // names the same client.
        trigger("tasdidfact_delete", "DELETE ON tasdidfact",
                QStringLiteral("DELETE FROM client_payments WHERE id = OLD.id AND amil_id = "
                               "(SELECT f.amil_id FROM fact f WHERE f.fact_id = OLD.fact_id); ")),
        trigger("fact_insert", "INSERT ON fact", fileTheInvoicesPayments()),
        trigger("fact_update", "UPDATE OF fact_id, amil_id ON fact", fileTheInvoicesPayments()),
    };
    return statements;
}

const OwnObjects& clientPaymentsObjects()
{
    // Every payment of an invoice of a client, filed anew.
    static const OwnObjects objects{QStringLiteral("client_payments"), clientPaymentsStatements(),
                                    file(QStringLiteral("f.amil_id, p.id, p.date"),
                                         QStringLiteral("FROM tasdidfact p JOIN fact f ON f.fact_id = p.fact_id "
                                                        "WHERE f.amil_id IS NOT NULL")),
                                    true};
    return objects;
}

Result<bool> clientPaymentsWatched(SqlDb& db)
{
    return allObjectsPresent(db, clientPaymentsObjects());
}

Status createClientPayments(SqlDb& db)
{
    return makeOwnObjects(db, clientPaymentsObjects());
}

} // namespace startup
