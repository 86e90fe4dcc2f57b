/*
 * Posts a return of goods that come without an invoice. The basket is priced and checked with the
 * sale's own functions, then one transaction settles the client, writes the header, restocks and
 * records each line, and finally moves the money. The header comes before the lines and the cash
 * payment because both need its number. The refund is the total computed before the transaction,
 * whichever way it is paid.
 */
#include "domain/returns/basketreturn.h"

#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"
#include "domain/clients/checkoutclient.h"
#include "domain/clients/clientbalance.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/sales/saleamounts.h"

namespace returns {
namespace {

// A blank name becomes empty, but any other is returned untrimmed: " Ali " keeps its spaces.
QString nameOf(const QString& typed)
{
    return typed.trimmed().isEmpty() ? QString() : typed;
}

// Credits the client with `amount`: the client's open invoices, of any
// payment type, are paid first, oldest first, and what is left goes to the
// balance. No voucher is written; the return itself records the credit (a
// cash invoice open again gets a kept-share row for its share).
void creditClient(SqlDb& db, qint64 clientId, double amount, const QString& date, const QString& time, int places)
{
    const parties::Spread spread =
        parties::basketReturnSpread(parties::Party::Client, clientId, amount, date, time, places);
    // Only the remainder reaches the balance: a credit of 100 against open invoices owing 30 and
    // 50 leaves 20. Crediting the full 100 would count the 80 twice.
    const parties::SpreadOutcome outcome = parties::spreadOverOpenInvoices(db, spread).value();
    clients::creditBalance(db, clientId, outcome.left).value();
}

} // namespace

bool namesRecipient(const QString& clientName, bool cashRefund)
{
    // Uses the same blank test as the posting, so a name of spaces cannot pass here and then post
    // without a client.
    return cashRefund || !nameOf(clientName).isEmpty();
}

Result<BasketPosted> returnBasket(SqlDb& db, const BasketReturnInput& in)
{
    // Only lines, tax rates and decimals are filled in; the cart's other fields keep their
    // defaults.
    sales::SaleInput cart;
    cart.lines = in.lines;
    cart.taxRates = in.taxRates;
    cart.places = in.places;
    const sales::SaleAmounts amounts = sales::saleAmounts(cart);
    if (Status checked = sales::checkInput(cart, amounts); !checked)
        return checked.failure();
    if (!namesRecipient(in.clientName, in.cashRefund))
        return Failure::ofKey(QStringLiteral("returnNeedsClient"));
    const QString name = nameOf(in.clientName);

    return db.transaction([&](Tx& tx) -> Result<BasketPosted> {
        SqlDb& d = tx.db();
        // Read once, so the header and the money movement carry the same time.
        const QString time = moment::timeNow();
        const clients::SettledClient client = clients::settleClient(
                                                  d, {in.pickedClientId, name, clients::EmptyName::NoClient, 0,
                                                      in.mayAddClient})
                                                  .value();
        // Stands before the header insert. With a cash refund the return goes on, and the header
        // still keeps the typed name.
        if (client.refused && !in.cashRefund)
            return Failure::ofKey(QStringLiteral("Notacess"), QStringLiteral("may not add clients"));

        BasketPosted out;
        out.total = amounts.total;
        out.amount = amounts.total;
        out.clientId = client.id;
        out.clientCreated = client.created;
        out.clientRefused = client.refused;
        out.deducted = in.cashRefund;
        out.mode = refundModeOf(in.cashRefund, in.cashBoxOn);

        // The leading 0 is the invoice number: this return belongs to no invoice.
        out.frId = insertHeader(d, {0, out.total, client.id, name, in.date, time, out.mode}).value();
        for (const CartLine& line : in.lines) {
            catalogue::restock(d, line.productId(), line.quantity).value();
            // The line total uses the quantity cut to three decimals, while the quantity itself is
            // stored whole: at a price of 10, 1.2345 gives 12.34. The refund does not come from
            // these totals.
            insertLine(d, out.frId,
                       {line.productId(), line.productName(), line.ppp,
                        line.ppp * money::cutTowardZero(3, line.quantity), line.quantity})
                .value();
        }

        // A mode other than these two moves neither balance nor cash here. The client's credit is
        // dated by the return, the cash box row by the counter's sale date.
        if (out.mode == RefundMode::ClientAccount)
            creditClient(d, client.id, out.total, in.date, time, in.places);
        else if (out.mode == RefundMode::CashBox)
            payOutOfCashBox(d, out.frId, out.total, in.journalDate, time, in.note, in.places).value();
        return out;
    });
}

} // namespace returns
