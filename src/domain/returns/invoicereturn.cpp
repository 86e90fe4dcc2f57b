#include "domain/returns/invoicereturn.h"

#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"
#include "domain/cashbox/journal.h"
#include "domain/clients/balanceoperation.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/cancellation.h"
#include "domain/sales/salemoney.h"

namespace returns {
namespace {

// The voucher a refund onto the client's account writes: a payment in cash
// (`type_daf` 3), tied to the invoice by `fid` and to no client (`amil_id`
// 0): the client's statement takes the refund from the return itself.
constexpr int refundVoucherMethod = 3;

// `state` of an invoice returned as a whole.
constexpr int returnedState = 1;

// Moves the invoice's lines to the return and their goods back into stock.
void moveLines(SqlDb& db, qint64 factId, qint64 frId)
{
    const Rows lines = db.readData(QStringLiteral("SELECT product_id, product_name, product_price, price_total, "
                                                  "product_quantity FROM saledprod WHERE fact_id = ? ORDER BY rowid"),
                                   {factId})
                           .value();
    for (const Row& l : lines) {
        const qint64 productId = l.integer(QStringLiteral("product_id"));
        const double quantity = money::safeDouble(l.value(QStringLiteral("product_quantity")), 0);
        catalogue::restock(db, productId, quantity).value();
        insertLine(db, frId,
                   {productId, l.text(QStringLiteral("product_name")),
                    money::safeDouble(l.value(QStringLiteral("product_price")), 0),
                    money::safeDouble(l.value(QStringLiteral("price_total")), 0), quantity})
            .value();
    }
    db.deleteData(QStringLiteral("DELETE FROM saledprod WHERE fact_id = ?"), {factId}).value();
}

void refundToClient(SqlDb& db, qint64 clientId, const InvoiceReturnInput& in, const QString& time, double amount)
{
    clients::creditBalance(db, clientId, amount).value();
    db.insertData(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                 "VALUES (?, ?, ?, 0, ?, ?, ?, ?)"),
                  {int(clients::VoucherType::Payment), refundVoucherMethod, amount, in.date, time, refundVoucherNote, in.factId})
        .value();
}

} // namespace

Result<bool> deductByDefault(SqlDb& db, qint64 factId, qint64 clientId, bool cashBoxOn)
{
    if (clientId == 0)
        return true;
    if (!cashBoxOn)
        return false;
    auto net = cashbox::netOf(db, cashbox::Kind::Fact, factId);
    if (!net)
        return net.failure();
    return net.value().rows > 0;
}

Result<ReturnPosted> returnInvoice(SqlDb& db, const InvoiceReturnInput& in)
{
    return db.transaction([&](Tx& tx) -> Result<ReturnPosted> {
        SqlDb& d = tx.db();
        const QString time = moment::timeNow();
        // Returned from live only: exactly one row changes.
        sales::leaveLive(d, in.factId, returnedState).value();
        // What decides the refund is read now, under the write lock: a
        // payment or an edit made since the dialog opened counts.
        const Row invoice = d.readData(QStringLiteral("SELECT paye, rest, amil_id FROM fact WHERE fact_id = ?"),
                                       {in.factId})
                                .value()
                                .value(0);
        const qint64 clientId = invoice.integer(QStringLiteral("amil_id"));
        ReturnPosted out;
        out.amount = refundOf(money::safeDouble(invoice.value(QStringLiteral("paye")), 0),
                              money::safeDouble(invoice.value(QStringLiteral("rest")), 0));
        out.deducted = in.deduct || clientId == 0;
        out.mode = refundModeOf(out.deducted, in.cashBoxOn);

        // What the client's balance paid of a credit sale goes back onto
        // it, whichever way the paid amount goes back.
        const double creditUsed = clientId != 0 ? sales::postingPaymentsOf(d, in.factId).value().creditUsed : 0.0;

        const QString name = clientName(d, clientId).value();
        out.frId = insertHeader(d, {in.factId, out.amount, clientId, name, in.date, time, out.mode, creditUsed})
                       .value();
        moveLines(d, in.factId, out.frId);

        if (out.mode == RefundMode::ClientAccount)
            refundToClient(d, clientId, in, time, out.amount);
        else if (out.mode == RefundMode::CashBox)
            payOutOfCashBox(d, out.frId, out.amount, in.date, time, in.note, in.places).value();
        out.creditBack = sales::giveBackToAccount(d, in.factId, clientId, creditUsed, 0, sales::Links::Keep).value();
        return out;
    });
}

} // namespace returns
