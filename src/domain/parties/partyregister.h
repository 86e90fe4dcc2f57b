#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class SqlDb;

// The reads of the party lists, the debts lists and the hubs, one code for
// the clients and the suppliers: each side gives its register, the tables
// and columns the reads run on and what tells its rows apart.
namespace parties {

// What keeps a party from being deleted, in the order its register looks.
enum class DeleteBlock {
    None,
    Invoice,        // a live invoice, of any payment type
    Voucher,        // a voucher of the party, of any kind
    Return,         // a return, whatever became of it
    Quote,          // a price quote made out to the client
    Order,          // a purchase order made out to the supplier
    OpeningBalance, // an opening balance carried for the client
    Balance,        // a balance that is not 0 at the shop's decimal places
};

// One test of the delete rule: an SQL query that finds a row when the
// party is referred to, the party's number bound to its only "?".
struct DeleteTest {
    QString query;
    DeleteBlock block;
};

struct Register {
    QString table;   // the parties: `amil`, `resc`
    QString number;  // `amil_num`, `resc_num`
    QString name;    // `amil_name`, `resc_name`
    QString phone;   // `amil_number`, `resc_number`
    QString balance; // `rasif`, `rasrec`
    QString invoices;     // `fact`, `factb`
    QString invoiceParty; // the invoices' party number: `amil_id`, `moard_id`
    // The sign of the balance that adds to what is owed on the invoices in
    // the hub's debts document: -1 when a balance below 0 is the client's
    // debt, +1 when a balance above 0 is owed to the supplier.
    int owedBalanceSign = 1;
    // The debts list restricts by name even for an empty search, so that a
    // party without a name is never listed; otherwise an empty search
    // restricts nothing.
    bool debtsSearchAlways = false;
    // The delete rule before the balance test, in order.
    QList<DeleteTest> deleteTests;
    // The failure key of a delete whose party is already gone.
    QString goneKey;
};

const Register& clientRegister();
const Register& supplierRegister();

// Every party whose name contains `text` (Latin letters without regard to
// case; a typed "%" or "_" is a letter like any other), in ascending number,
// with the number, name and phone columns. An empty text gives every party.
Result<Rows> readList(SqlDb& db, const Register& side, const QString& text);

// The delete rule for party `id`; `places` are the shop's decimal places.
Result<DeleteBlock> deleteBlock(SqlDb& db, const Register& side, qint64 id, int places);

// Deletes party `id` in one unit of work that checks the rule again first;
// gives the block that stopped it, or None once deleted. Fails with the
// side's gone key when the party is already gone.
Result<DeleteBlock> deleteParty(SqlDb& db, const Register& side, qint64 id, int places);

// The three above bound to one side's register, called by the names the
// side gives them.
struct ListRead {
    const Register& (*side)();
    Result<Rows> operator()(SqlDb& db, const QString& text) const { return readList(db, side(), text); }
};
struct DeleteRule {
    const Register& (*side)();
    Result<DeleteBlock> operator()(SqlDb& db, qint64 id, int places) const
    {
        return deleteBlock(db, side(), id, places);
    }
};
struct PartyDelete {
    const Register& (*side)();
    Result<DeleteBlock> operator()(SqlDb& db, qint64 id, int places) const
    {
        return deleteParty(db, side(), id, places);
    }
};

// One line of a debts list.
struct DebtRow {
    qint64 id = 0;                // the party's number
    QString name;                 // its name, empty when it has none
    std::optional<QString> phone; // its phone, none when it has none
    double tot = 0;               // the rest of its live open credit invoices, above 0
};

struct DebtList {
    QList<DebtRow> rows;
    double total = 0; // the sum of `tot` over the rows
};

// The parties whose name contains `text` with a rest above 0 on their live
// open credit invoices, in ascending number, by one grouped statement. The
// balance plays no part.
Result<DebtList> debtRows(SqlDb& db, const Register& side, const QString& text);

// One party of the hub's debts document.
struct OwedParty {
    qint64 id = 0;   // the party's number
    QString name;    // its name, empty when the column is empty
    double tot = 0;  // what its live open credit invoices still owe
    double laho = 0; // the balance of the owed sign, as a positive amount, else 0
    double tott = 0; // tot + laho

    // The row as the document reads it: "id", "name", "tot", "laho", "tott".
    Row toRow() const;
};

// In ascending number, every party with a live open credit invoice or a
// balance of the owed sign. A balance of the other sign is not taken off the
// invoices; invoices of a number no party has are left out.
Result<QList<OwedParty>> owedRows(SqlDb& db, const Register& side);

} // namespace parties
