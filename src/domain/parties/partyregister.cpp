/*
 * Lists, deletes and totals the debts of clients and suppliers with one set of queries, which take
 * their table names, column names and differences from the Register passed in. The delete rule
 * gathers its tests into one statement and reads the answers back by column position, so the order
 * of the register's tests decides which block is reported. Deleting runs that rule again inside
 * its own transaction before removing the row. The two debt reads differ: one lists only parties
 * with open invoice rests, the other also brings in balances of the owed sign.
 */
#include "domain/parties/partyregister.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/parties/suppliercodes.h"

namespace parties {

const Register& clientRegister()
{
    // The values are matched to the fields of Register by position, so a field added or moved
    // there must be added or moved here and in the supplier's register. The object is built on the
    // first call and shared by later ones.
    static const Register side{
        QStringLiteral("amil"),
        QStringLiteral("amil_num"),
        QStringLiteral("amil_name"),
        QStringLiteral("amil_number"),
        QStringLiteral("rasif"),
        QStringLiteral("fact"),
        QStringLiteral("amil_id"),
        -1,
        false,
        {
            {QStringLiteral("SELECT 1 FROM fact WHERE amil_id = ? AND state = 0"), DeleteBlock::Invoice},
            {QStringLiteral("SELECT 1 FROM sandam WHERE amil_id = ?"), DeleteBlock::Voucher},
            {QStringLiteral("SELECT 1 FROM freturn WHERE momid = ?"), DeleteBlock::Return},
            {QStringLiteral("SELECT 1 FROM bonc WHERE amil_id = ?"), DeleteBlock::Quote},
            {QStringLiteral("SELECT 1 FROM cfyiftitah WHERE type_cfy = 'amil' AND amil_id = ?"),
             DeleteBlock::OpeningBalance},
        },
        QStringLiteral("clientNotFound"),
    };
    return side;
}

const Register& supplierRegister()
{
    // Against the client's side, the owed sign is positive, the debts list filters by name even on
    // an empty search, and there is no opening-balance test.
    static const Register side{
        QStringLiteral("resc"),
        QStringLiteral("resc_num"),
        QStringLiteral("resc_name"),
        QStringLiteral("resc_number"),
        QStringLiteral("rasrec"),
        QStringLiteral("factb"),
        QStringLiteral("moard_id"),
        1,
        true,
        {
            {QStringLiteral("SELECT 1 FROM factb WHERE moard_id = ? AND state = %1").arg(suppliers::codes::live),
             DeleteBlock::Invoice},
            {QStringLiteral("SELECT 1 FROM sandmo WHERE resc_num = ?"), DeleteBlock::Voucher},
            {QStringLiteral("SELECT 1 FROM fbreturn WHERE momid = ?"), DeleteBlock::Return},
            {QStringLiteral("SELECT 1 FROM bonc2 WHERE amil_id = ?"), DeleteBlock::Order},
        },
        QStringLiteral("supplierDeletedElsewhere"),
    };
    return side;
}

Result<Rows> readList(SqlDb& db, const Register& side, const QString& text)
{
    return db.readData(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 ORDER BY %1")
                           .arg(side.number, side.name, side.phone, side.table, likepattern::contains(side.name)),
                       {likepattern::anywhere(text)});
}

Result<DeleteBlock> deleteBlock(SqlDb& db, const Register& side, qint64 id, int places)
{
    // One statement, each test stopping at its first row (on the indexes of
    // the party columns).
    QStringList tests;
    QVariantList args;
    // Each query holds one "?", so the id is bound once per test, in the order the tests are
    // written.
    for (const DeleteTest& t : side.deleteTests) {
        tests << QStringLiteral("EXISTS (%1)").arg(t.query);
        args << id;
    }
    // The balance test comes last, which puts its column right after the register's tests: index 5
    // for a client with five tests, 4 for a supplier with four. With 2 places a leftover of 0.004
    // rounds to 0 and does not block, while 0.006 rounds to 0.01 and does.
    tests << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND ROUND(COALESCE(%3, 0), ?) <> 0)")
                 .arg(side.table, side.number, side.balance);
    // A negative number of places counts as 0.
    args << id << (places < 0 ? 0 : places);
    auto rows = db.readData(QStringLiteral("SELECT ") + tests.join(QStringLiteral(", ")), args);
    if (!rows)
        return rows.failure();
    // A SELECT of EXISTS values without a FROM gives exactly one row, even when the party does not
    // exist, so a first row is there after a successful read.
    const Row& r = rows.value().first();
    const QVariantList found = r.values();
    // The first hit in register order wins: a client with both a live invoice and a voucher is
    // reported as Invoice.
    for (int i = 0; i < side.deleteTests.size(); ++i) {
        if (found.value(i).toLongLong() != 0)
            return side.deleteTests.at(i).block;
    }
    return found.value(side.deleteTests.size()).toLongLong() != 0 ? DeleteBlock::Balance : DeleteBlock::None;
}

Result<DeleteBlock> deleteParty(SqlDb& db, const Register& side, qint64 id, int places)
{
    return db.transaction([&](Tx& tx) -> Result<DeleteBlock> {
        // The rule runs on the transaction's own connection, so the check and the delete belong to
        // the same unit. A block is returned as a successful result, with nothing written before
        // it.
        const DeleteBlock block = deleteBlock(tx.db(), side, id, places).value();
        if (block != DeleteBlock::None)
            return block;
        const int deleted =
            tx.db().deleteData(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(side.table, side.number), {id})
                .value();
        // The rule alone cannot tell a missing party from a deletable one, since a missing row
        // fails no test; the count of deleted rows does.
        if (deleted != 1)
            return Failure::ofKey(side.goneKey, QStringLiteral("%1 %2").arg(side.table).arg(id));
        return DeleteBlock::None;
    });
}

Result<DebtList> debtRows(SqlDb& db, const Register& side, const QString& text)
{
    // The rests are summed in the file, on the party index of the invoices.
    QString sql = QStringLiteral("SELECT p.%1 AS id, p.%2 AS name, p.%3 AS phone, TOTAL(f.rest) AS tot "
                                 "FROM %4 p JOIN %5 f ON f.%6 = p.%1 AND ")
                      .arg(side.number, side.name, side.phone, side.table, side.invoices, side.invoiceParty)
                  + suppliers::codes::openCreditInvoice(QStringLiteral("f"));
    QVariantList args;
    // The clause and its bound pattern are added together, so the placeholders and the arguments
    // stay equal in number.
    if (side.debtsSearchAlways || !text.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + likepattern::contains(QStringLiteral("p.") + side.name);
        args << likepattern::anywhere(text);
    }
    auto rows = db.readData(
        sql + QStringLiteral(" GROUP BY p.%1 HAVING TOTAL(f.rest) > 0 ORDER BY p.%1").arg(side.number), args);
    if (!rows)
        return rows.failure();
    DebtList out;
    out.rows.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        DebtRow d;
        d.id = r.integer(QStringLiteral("id"));
        d.name = r.text(QStringLiteral("name"));
        // A NULL phone leaves the optional unset, while an empty text in the column is kept as an
        // empty phone.
        if (!r.isNull(QStringLiteral("phone")))
            d.phone = r.text(QStringLiteral("phone"));
        d.tot = money::safeDouble(r.value(QStringLiteral("tot")), 0);
        // The total is added up from the rows just read, so it matches the list it is returned
        // with.
        out.total += d.tot;
        out.rows.append(d);
    }
    return out;
}

Row OwedParty::toRow() const
{
    return Row::of({{QStringLiteral("id"), id},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("tot"), tot},
                    {QStringLiteral("laho"), laho},
                    {QStringLiteral("tott"), tott}});
}

Result<QList<OwedParty>> owedRows(SqlDb& db, const Register& side)
{
    // The open credit invoices are summed once per party number, then joined
    // to the parties who have such invoices or a balance of the owed sign.
    const QString balance = QStringLiteral("p.") + side.balance;
    // For a client with `rasif` -30 the condition holds and the negated balance gives a `laho` of
    // 30; with `rasif` 30 it fails and `laho` is 0.
    const QString owes = balance + (side.owedBalanceSign < 0 ? QStringLiteral(" < 0") : QStringLiteral(" > 0"));
    const QString owed = side.owedBalanceSign < 0 ? QStringLiteral("-") + balance : balance;
    // The LEFT JOIN keeps parties without open invoices, and the outer WHERE then drops those that
    // have no owed balance either. The two pieces of SQL are filled separately, so %1 means the
    // party's number in the first and the invoices' party column in the second.
    auto rows = db.readData(
        QStringLiteral("SELECT p.%1 AS id, COALESCE(p.%2, '') AS name, COALESCE(o.tot, 0) AS tot, "
                       "CASE WHEN %3 THEN %4 ELSE 0 END AS laho FROM %5 p LEFT JOIN "
                       "(SELECT %6, SUM(rest) AS tot FROM %7 WHERE ")
            .arg(side.number, side.name, owes, owed, side.table, side.invoiceParty, side.invoices)
        + suppliers::codes::openCreditInvoice()
        + QStringLiteral(" GROUP BY %1) o ON o.%1 = p.%2 WHERE o.%1 IS NOT NULL OR %3 ORDER BY p.%2")
              .arg(side.invoiceParty, side.number, owes));
    if (!rows)
        return rows.failure();
    QList<OwedParty> out;
    out.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        OwedParty o;
        o.id = r.integer(QStringLiteral("id"));
        o.name = r.text(QStringLiteral("name"));
        o.tot = money::safeDouble(r.value(QStringLiteral("tot")), 0);
        o.laho = money::safeDouble(r.value(QStringLiteral("laho")), 0);
        // Invoices of 100 and a `laho` of 30 give 130.
        o.tott = o.tot + o.laho;
        out.append(o);
    }
    return out;
}

} // namespace parties
