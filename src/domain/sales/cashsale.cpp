#include "domain/sales/cashsale.h"

#include "data/sqldb.h"
#include "domain/clients/checkoutclient.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/invoiceheader.h"
#include "domain/sales/linewriter.h"
#include "domain/sales/postingsteps.h"
#include "domain/sales/salemoney.h"

#include <optional>

namespace sales {
namespace {

enum class Ending {
    Exact,
    Spread,          // the surplus pays the client's open invoices, then the balance
    NewClientCredit, // the client made for the typed name starts with the surplus
    Change,          // the surplus is handed back
};

Ending endingOf(const SaleInput& in, bool overpaid, const clients::SettledClient& client)
{
    if (!overpaid)
        return Ending::Exact;
    // A client typed by name and found is the same client as one picked: its
    // surplus must reach its account, not vanish from it.
    if (in.pickedClientId != 0 || (in.surplusToBalance && client.foundByName))
        return Ending::Spread;
    return in.surplusToBalance ? Ending::NewClientCredit : Ending::Change;
}

} // namespace

Result<SalePosted> postCashSale(SqlDb& db, const SaleInput& in, const SaleAmounts& a)
{
    if (a.rest > 0)
        return Failure::ofText(paidLessText);
    const bool overpaid = a.rest < 0;
    const double surplus = overpaid ? -a.rest : 0.0;
    const bool creditTypedClient = overpaid && in.surplusToBalance && in.pickedClientId == 0;
    if (creditTypedClient && in.clientName.isEmpty())
        return Failure::ofKey(QStringLiteral("clientNameRequired"));

    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        const std::optional<StoredInvoice> edited = editedInvoice(d, in);
        clients::ClientBalance opening;
        const clients::SettledClient client =
            settleSaleClient(d, in, clients::EmptyName::KeepPicked, creditTypedClient ? surplus : 0.0, &opening);
        if (creditTypedClient && client.refused)
            return Failure::ofKey(QStringLiteral("Notacess"), QStringLiteral("may not add clients"));
        const Ending ending = endingOf(in, overpaid, client);

        SalePosted out = postedOf(in, a, client);
        out.change = ending == Ending::Change ? surplus : 0.0;
        out.balanceBefore = balanceBefore(client, opening, edited);

        const HeaderValues header{a.total, a.headerPaid(in), a.rest, int(PayType::Cash), client.id, in.date, in.time,
                                  a.discount, a.tax, in.note, in.userId, out.change};
        out.factId = writeHeader(d, edited, header, in.places).value();

        const int level = priceLevelOf(in.priceMode, in.priceLevel);
        if (ending == Ending::Spread)
            spreadSurplus(d, {out.factId, client.id, surplus, level, in.date, in.time, in.places}).value();
        else
            recordPriceLevel(d, client.id, level).value();

        writeLines(d, in.lines, lineJob(in, out.factId, client.id, edited)).value();
        if (in.cashBoxOn)
            receiveCash(d, {out.factId, in.paid, out.change, in.note, in.date, in.time, in.places}).value();

        // A new invoice paid whole, its surplus handed back or none, leaves
        // the client's balance as it found it.
        const bool balanceKept = !edited && !client.created && (ending == Ending::Exact || ending == Ending::Change);
        out.balanceAfter = balanceKept ? opening.balance : clients::clientBalance(d, client.id).value().balance;
        return out;
    });
}

} // namespace sales
