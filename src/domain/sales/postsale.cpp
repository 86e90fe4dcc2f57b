#include "domain/sales/postsale.h"

#include "domain/sales/cardsale.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/pricequote.h"
#include "domain/sales/saleamounts.h"

namespace sales {

Result<SalePosted> postSale(SqlDb& db, const SaleInput& input)
{
    const SaleAmounts amounts = saleAmounts(input);
    if (Status ok = checkInput(input, amounts); !ok)
        return ok.failure();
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

} // namespace sales
