/*
 * Posts the money side of supplier vouchers and of overpaid purchase invoices. Amount checks,
 * voucher rows and the spreading over open invoices are handed to the shared posting and party
 * code, with the supplier's tables and settings filled in here. The voucher steps open no
 * transaction, so the caller has to hold one around them; the surplus of a purchase runs in its
 * own.
 */
#include "domain/suppliers/supplierpostings.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/posting/postingguard.h"
#include "domain/suppliers/supplierbalance.h"

namespace suppliers {

Result<double> checkedAmount(double amount, int places, const QString& what)
{
    return posting::postedAmount(amount, places, what);
}

Result<qint64> insertVoucher(SqlDb& db, const VoucherRow& v)
{
    return parties::insertVoucher(db, parties::supplierVouchers(), v);
}

Result<parties::SpreadOutcome> spreadVoucher(SqlDb& db, qint64 supplierId, double amount, qint64 voucher,
                                             const QString& date, const QString& time, const QString& statement,
                                             int places, parties::SpreadScope scope, qint64 onlyInvoice)
{
    parties::Spread spread =
        parties::voucherSpread(parties::Party::Supplier, supplierId, amount, voucher, date, time, statement, places);
    // Both are set after the common fields are filled, so these arguments decide which invoices
    // the spread may touch.
    spread.scope = scope;
    spread.onlyInvoice = onlyInvoice;
    return parties::spreadOverOpenInvoices(db, spread);
}

Result<double> spreadPurchaseSurplus(SqlDb& db, qint64 supplierId, qint64 invoiceId, double surplus,
                                     const QString& date, const QString& time, int places)
{
    return db.transaction([&](Tx& tx) -> Result<double> {
        SqlDb& d = tx.db();
        const Rows supplier = d.readData(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplierId}).value();
        if (supplier.isEmpty())
            return d.notFoundIn({QStringLiteral("resc")},
                Failure::ofKey(QStringLiteral("supplierNotFound"), QStringLiteral("supplier %1").arg(supplierId)));
        double left = surplus;
        // With 0 as the fallback value, only a balance below 0 skips the spread. With `rasrec` 0,
        // a surplus of 50 and 30 taken by other invoices, 20 is left and `rasrec` becomes -20;
        // with `rasrec` -10 nothing is spread and it becomes -60.
        if (!(money::safeDouble(supplier.first().value(QStringLiteral("rasrec")), 0) < 0)) {
            parties::Spread spread;
            spread.party = parties::Party::Supplier;
            spread.partyId = supplierId;
            spread.amount = surplus;
            spread.places = places;
            spread.scope = parties::SpreadScope::AnyType;
            spread.link = parties::SpreadLink::SourceInvoice;
            spread.linkId = invoiceId;
            // The overpaid invoice is the source of the money, so it must not also receive it.
            spread.skipInvoice = invoiceId;
            spread.date = date;
            spread.time = time;
            left = parties::spreadOverOpenInvoices(d, spread).value().left;
        }
        left = money::roundOnDecimalText(places, left);
        if (left > 0)
            addToBalance(d, supplierId, -left).value();
        return left;
    });
}

} // namespace suppliers
