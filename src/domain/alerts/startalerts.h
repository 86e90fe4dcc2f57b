#pragma once

#include "base/result.h"

#include <QDate>
#include <QList>
#include <QString>

class SqlDb;

// What the home screen reports once a run: products at or below their stock
// limit, products past their expiry date, and clients with a payment term
// whose unpaid live invoices are overdue. One query per kind; a row that
// cannot be read is skipped, never the whole check.
namespace alerts {

inline const QString lowStockTitle = QStringLiteral("منتجات على وشك النفاذ");
inline const QString expiredTitle = QStringLiteral("منتجات منتهية الصلاحية");
inline const QString lateClientsTitle = QStringLiteral("عملاء متأخرون في السداد");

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

// Products whose limit is set and not below the stock: "name\nالكمية 5.0".
Result<QList<Alert>> lowStock(SqlDb& db);
// Products whose expiry date lies before `today`: "name\n منذ 2024-03-05".
Result<QList<Alert>> expired(SqlDb& db, const QDate& today);
// One alert per client whose first overdue invoice (in invoice order) fell
// due before `today`: "name\n منذ <due date>". Only live invoices count.
Result<QList<Alert>> lateClients(SqlDb& db, const QDate& today);

// A stored date after Arabic-Indic digits and padding ("2024-3-5"), or an
// invalid date.
QDate storedDate(const QString& text);

} // namespace alerts
