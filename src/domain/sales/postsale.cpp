#include "domain/sales/postsale.h"

#include "domain/sales/cardsale.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/pricequote.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/salemoney.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace sales {
namespace {

Result<SalePosted> postBranch(SqlDb& db, const SaleInput& input, const SaleAmounts& amounts)
{
    switch (input.payType) {
    case PayType::Cash:
        return postCashSale(db, input, amounts);
    case PayType::Credit:
        return postCreditSale(db, input, amounts);
    case PayType::Card:
    case PayType::Cheque:
        return postCardSale(db, input, amounts);
    case PayType::Quote:
        return postQuote(db, input, amounts);
    }
    return Failure::technical(QStringLiteral("no posting for payment type %1").arg(int(input.payType)));
}

} // namespace

Result<SalePosted> postSale(SqlDb& db, const SaleInput& typed)
{
    // The amount paid is written at the shop's decimals whoever calls: a
    // finer one would leave money in the box that no invoice shows.
    SaleInput input = typed;
    input.paid = money::typedAmount(input.places, typed.paid);
    const SaleAmounts amounts = saleAmounts(input);
    if (Status ok = checkInput(input, amounts); !ok)
        return ok.failure();
    if (input.editedFactId == 0 || input.payType == PayType::Quote)
        return postBranch(db, input, amounts);
    // An invoice posted again keeps what reached it from elsewhere, read in
    // the posting's own unit of work: what stays owed is net of it.
    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        const double kept =
            keepPaidFromElsewhere(d, input.editedFactId, input.date, input.time, input.places).value();
        return postBranch(d, input, withPaidElsewhere(input, amounts, kept));
    });
}

} // namespace sales
