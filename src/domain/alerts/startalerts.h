#pragma once

#include "base/result.h"

#include <QDate>
#include <QList>
#include <QString>

class SqlDb;

// What the home screen reports once a run: products at or below their stock
// limit, products past their expiry date, and clients with a payment term
// whose unpaid live invoices are overdue. One statement per kind, its dates
// compared in the statement; a row that cannot be read is passed over,
// never the whole check.
namespace alerts {

// The titles of the three kinds, in the language of the moment.
QString lowStockTitle();
QString expiredTitle();
QString lateClientsTitle();

// The shop's alert switches (row 1 of `notif`); all off without the row.
struct Switches {
    bool lowStock = false;
    bool expired = false;
    bool lateClients = false;
};
Result<Switches> readSwitches(SqlDb& db);

// One notification: its title (also its tag) and its body.
struct Alert {
    QString title;
    QString body;
};

// How many findings a notification names.
inline constexpr int namedInNotice = 3;

// What one check found: how many, and the text of each of the first
// namedInNotice findings, in the check's order.
struct Found {
    QString title;
    int count = 0;
    QStringList first;
};

// Products whose limit is set and not below the stock, in product order:
// "name\nالكمية 5.0".
Result<Found> lowStock(SqlDb& db);
// Products whose expiry date lies before `today`, in product order:
// "name\n منذ 2024-03-05".
Result<Found> expired(SqlDb& db, const QDate& today);
// Clients, in client order, whose first overdue live invoice (in invoice
// order) fell due before `today`: "name\n منذ <due date>".
Result<Found> lateClients(SqlDb& db, const QDate& today);

// The one notification of a kind that found something: a single finding
// as its own text; several as how many there are and the first few, one
// a line, "…" after them when there are more.
Alert notice(const Found& found);

// A stored date after Arabic-Indic digits and padding ("2024-3-5"), or an
// invalid date: the C++ reading of what the file's stored_date() gives.
QDate storedDate(const QString& text);

} // namespace alerts
