#pragma once

#include "base/result.h"

#include <QList>
#include <QString>

class SqlDb;

// What the parties owe, one row per party, without a period: the clients'
// debts, the suppliers' balances and the clients late in paying. Each is
// one grouped read; amounts that are no number count 0. Sums are plain.
namespace reportdata {

// A client's debt: on its open live credit sales and on a balance below 0.
struct ClientDebt {
    qint64 id = 0; // `amil_num`
    QString name;
    double dmm = 0;   // the rest of its open credit invoices
    double rasid = 0; // minus `rasif` when below 0, else 0
};

struct ClientDebts {
    QList<ClientDebt> rows; // by client number
    double dmm = 0;
    double rasid = 0;
    double total() const { return dmm + rasid; }
};

// Open credit invoices (`fact_type` 4, live, `rest` above 0) of clients
// that exist, and the balances below 0.
Result<ClientDebts> clientDebts(SqlDb& db);

// What the shop owes a supplier: on its open live purchase invoices of any
// payment type and on a balance above 0.
struct SupplierBalance {
    qint64 id = 0; // `resc_num`
    QString name;
    double tot = 0;  // the rest of its open invoices
    double laho = 0; // `rasrec` when above 0, else 0
};

struct SupplierBalances {
    // Suppliers with open invoices in the order of their first one, then
    // those known by their balance alone in table order.
    QList<SupplierBalance> rows;
    double tot = 0;
    double laho = 0;
    double total() const { return tot + laho; }
};

Result<SupplierBalances> supplierBalances(SqlDb& db);

// A client with a payment term and live invoices still owed.
struct LatePayer {
    QString name;
    double total = 0;
    double paye = 0;
    double rest = 0;
};

// The clients whose payment term (`amil_days`) is set and not 0, in table
// order, each with the sums of its live invoices whose `rest` is above 0,
// whatever their payment type or date; those owing nothing are left out.
Result<QList<LatePayer>> latePayers(SqlDb& db);

} // namespace reportdata
