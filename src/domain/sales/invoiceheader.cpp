/*
 * Reads, inserts and rewrites the fact row of a sales invoice. writeHeader is the way in for a
 * posting: it checks the amounts, then inserts a new row or has repostHeader undo the old posting
 * and update the row under its old number. The StoredInvoice that a repost needs must be loaded
 * beforehand, since the repost overwrites the old total, type and rest and deletes the old lines.
 * Afterwards the invoice has no lines until the caller writes the new ones.
 */
#include "domain/sales/invoiceheader.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/clients/clientbalance.h"
#include "domain/posting/postingguard.h"
#include "domain/sales/repostreversal.h"
#include "domain/sales/salemoney.h"

#include <utility>

namespace sales {

// A number with no row and an invoice whose state is not 0 fail alike with "invoiceNotLive", so
// callers cannot tell them apart by the key.
Result<StoredInvoice> loadLiveInvoice(SqlDb& db, qint64 factId)
{
    auto rows = db.readData(QStringLiteral("SELECT total, fact_type, rest, state FROM fact WHERE fact_id = ?"), {factId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty() || rows.value().first().integer(QStringLiteral("state")) != 0)
        return Failure::ofKey(QStringLiteral("invoiceNotLive"), QStringLiteral("invoice %1").arg(factId));
    const Row& r = rows.value().first();
    // The lines are read into the result now because repostHeader deletes them from saledprod.
    auto lines = storedLines(db, factId);
    if (!lines)
        return lines.failure();
    return StoredInvoice{factId, money::safeDouble(r.value(QStringLiteral("total")), 0),
                         int(r.integer(QStringLiteral("fact_type"))),
                         money::safeDouble(r.value(QStringLiteral("rest")), 0), lines.value()};
}

Result<qint64> insertHeader(SqlDb& db, const HeaderValues& h)
{
    // An invoice never names a seller the data file no longer holds (deleted
    // on another workstation while still logged in here). A file without
    // users works without a login, whoever's id a test or an older file gives.
    if (h.userId != 0 && db.hasTable(QStringLiteral("artists"))) {
        // With no outer FROM the query yields exactly one row even when artists is empty, so
        // first() below has a row to return. An empty table gives anyuser 0, and the seller is
        // then not checked.
        auto seller = db.readData(QStringLiteral("SELECT EXISTS (SELECT 1 FROM artists WHERE id = ?) AS seller, "
                                                 "EXISTS (SELECT 1 FROM artists) AS anyuser"),
                                  {h.userId});
        if (!seller)
            return seller.failure();
        const Row& r = seller.value().first();
        if (r.integer(QStringLiteral("anyuser")) != 0 && r.integer(QStringLiteral("seller")) == 0)
            return Failure::ofKey(QStringLiteral("rightsUserGone"), QStringLiteral("seller %1 is gone").arg(h.userId));
    }
    // The id returned here becomes the invoice number that the callers put on lines, payments and
    // the cash entry. The state column is not listed, so a new row takes its default.
    return db.insertData(QStringLiteral("INSERT INTO fact (total, paye, rest, fact_type, amil_id, date, time, rimis, "
                                        "tax, byn, userid, returner) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {h.total, h.paid, h.rest, h.factType, h.clientId, h.date, h.time, h.discount, h.tax, h.note,
                          h.userId, h.change});
}

// Must run while the header still holds the old posting: the client is read from the stored row,
// so the credit goes back to the client who gave it even when the new posting names another. If 20
// of the balance was used, 20 is returned before the rows go.
Status deletePaymentRows(SqlDb& db, qint64 factId)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        // What the client's balance paid when the invoice was posted goes
        // back onto it first: the new posting uses the balance afresh.
        const double creditUsed = postingPaymentsOf(d, factId).value().creditUsed;
        if (creditUsed > 0) {
            const qint64 clientId = d.readData(QStringLiteral("SELECT amil_id FROM fact WHERE fact_id = ?"), {factId})
                                        .value()
                                        .value(0)
                                        .integer(QStringLiteral("amil_id"));
            // An invoice without a client has no balance to credit; its payment rows are still
            // deleted.
            if (clientId != 0)
                clients::creditBalance(d, clientId, creditUsed).value();
        }
        // The rows of vouchers that paid it since stay: that money still
        // counts as paid on the invoice.
        d.deleteData(QStringLiteral("DELETE FROM tasdidfact WHERE fact_id = ? AND COALESCE(sandid, 0) = 0"), {factId}).value();
    });
}

// Removes by invoice number, so it has to run before the new posting records its cash under the
// same number. The callers that take cash do so after writeHeader returns.
Status undoFactJournal(SqlDb& db, qint64 factId)
{
    auto removed = cashbox::removeSource(db, cashbox::Kind::Fact, factId);
    if (!removed)
        return removed.failure();
    return {};
}

// Undoes the old posting's payments and journal entry, then updates the row, logs the edit and
// clears the lines, all in one transaction. The old values for the log come from the caller's
// snapshot, as the row itself no longer has them by then.
Status repostHeader(SqlDb& db, const StoredInvoice& old, const HeaderValues& h, int places, PaymentRows paymentRows)
{
    const qint64 id = old.factId;
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        // postCreditSale has already deleted them, before drawing on the client's credit, and
        // passes AlreadyDeleted.
        if (paymentRows == PaymentRows::Delete)
            deletePaymentRows(d, id).value();
        undoFactJournal(d, id).value();
        checkfacts(d, id, places).value();

        // The userid column is not among those set, so the invoice keeps the seller it was first
        // written with.
        const int changed = d.updateData(QStringLiteral("UPDATE fact SET total = ?, paye = ?, rest = ?, fact_type = ?, "
                                                        "amil_id = ?, date = ?, time = ?, rimis = ?, tax = ?, byn = ?, "
                                                        "returner = ? WHERE fact_id = ? AND state = 0"),
                                         {h.total, h.paid, h.rest, h.factType, h.clientId, h.date, h.time, h.discount,
                                          h.tax, h.note, h.change, id})
                                .value();
        // No changed row means the invoice stopped being live after it was loaded. The throw ends
        // the whole unit of work, so the undo steps above are not kept without the update.
        if (changed != 1)
            throw FailureError(Failure::ofKey(QStringLiteral("invoiceNotLive"), QStringLiteral("invoice %1").arg(id)));

        // The total columns hold the opposite of their names (totalafter the
        // old total, totalbefor the new one); the type columns mean what they
        // say. The modified-invoices report reads them so.
        d.insertData(QStringLiteral("INSERT INTO editedfact (factid, timeedit, dayedit, totalafter, totalbefor, "
                                    "typeafter, typebefor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {id, h.time, h.date, old.total, h.total, h.factType, old.factType})
            .value();
        // Stock is not adjusted here; the callers hand the old invoice, with its stored lines, to
        // lineJob for the writing that follows.
        d.deleteData(QStringLiteral("DELETE FROM saledprod WHERE fact_id = ?"), {id}).value();
    });
}

Result<qint64> writeHeader(SqlDb& db, const std::optional<StoredInvoice>& edited, const HeaderValues& header,
                           int places, PaymentRows paymentRows)
{
    // Every amount is checked before anything is written, and the first one refused is named in
    // the failure, such as "invoice rest".
    for (const auto& [value, name] : {std::pair{header.total, "total"}, std::pair{header.paid, "paid"},
                                      std::pair{header.rest, "rest"}, std::pair{header.discount, "discount"},
                                      std::pair{header.tax, "tax"}, std::pair{header.change, "change"}}) {
        if (Status ok = posting::checkAmount(places, value, QStringLiteral("invoice ") + QLatin1String(name)); !ok)
            return ok.failure();
    }
    if (!edited)
        return insertHeader(db, header);
    Status done = repostHeader(db, *edited, header, places, paymentRows);
    if (!done)
        return done.failure();
    // The number is unchanged by a repost, so the caller can attach lines and payments in the same
    // way for new and edited invoices.
    return edited->factId;
}

} // namespace sales
