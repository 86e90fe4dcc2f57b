#include "domain/counter/payform.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/clients/clientbalance.h"
#include "domain/clients/clientnames.h"
#include "domain/counter/carttotals.h"
#include "domain/counter/resets.h"
#include "domain/counter/shopstate.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/salemoney.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace payform {
namespace {

using counter::ShopState;
using sales::PayType;

// The cart of the counter with the rates and decimals it is priced by.
sales::SaleInput cartOf(const ShopState& state)
{
    sales::SaleInput in;
    in.lines = state.cartLines;
    // As the counter prices its lines: the last rate read for an id holds.
    for (const counter::TaxRow& rate : state.taxRows)
        in.taxRates.insert(rate.id, rate.val);
    in.places = state.decimalplaces;
    return in;
}

QString plainText(double x)
{
    return money::decimalText(x);
}

QString cutText(const ShopState& state, double x)
{
    return money::cutTowardZeroText(state.decimalplaces, x);
}

// While typing, an amount paid that is no number counts as nothing paid.
double paidWhileTyping(const ShopState& state)
{
    return pos::typedNumber(state.paidController.text).value_or(0.0);
}

// What the client still owes on the invoice being posted again; nothing
// when the counter posts a new sale or the invoice is no longer live.
double editedRest(SqlDb& db, const ShopState& state)
{
    if (!state.editMode)
        return 0;
    auto rows = db.readData(QStringLiteral("SELECT rest FROM fact WHERE fact_id = ? AND state = 0"), {state.factNumber});
    if (!rows || rows.value().isEmpty())
        return 0;
    return money::safeDouble(rows.value().first().value(QStringLiteral("rest")), 0);
}

// What reached the invoice being posted again from elsewhere; nothing for
// a new sale. A failing read counts nothing: the posting reads it again.
double paidElsewhereOf(SqlDb& db, const ShopState& state)
{
    if (!state.editMode)
        return 0;
    return money::roundHalfAwayFromZero(state.decimalplaces,
                                        sales::paidFromElsewhere(db, state.factNumber).valueOr(0.0));
}

// The balance the dialog shows for `clientId`; the credit ceiling comes
// with it when the client row was read.
double shownBalance(SqlDb& db, ShopState& state, qint64 clientId)
{
    const clients::ClientBalance b = clients::getdin(db, clientId);
    if (b.creditLimit)
        state.creditLimit = *b.creditLimit;
    return b.balance + editedRest(db, state);
}

// The remainder after any change of the amounts, and whether the surplus
// box may be offered: only a cash sale paid more than owed has a surplus.
void settleRest(ShopState& state, const PayValues& values)
{
    state.rest = sales::restOwed(state.decimalplaces, state.cartTotal, state.headerDiscount,
                                 paidWhileTyping(state) + values.paidElsewhere);
    state.restController.text = plainText(state.rest);
    if (state.rest >= 0)
        state.showSurplusBox = false;
    else if (state.payType == int(PayType::Cash))
        state.showSurplusBox = true;
}

} // namespace

sales::SaleInput saleInputOf(const ShopState& state, const PayValues& values, double paid, const SaveMoment& moment)
{
    sales::SaleInput in = cartOf(state);
    // The seller first: the permission test below logs out a user whose row
    // is gone, and the posting then refuses the sale of a user gone.
    in.userId = pos::iduser;
    in.payType = PayType(state.payType);
    in.paid = paid;
    in.headerDiscount = state.headerDiscount;
    in.note = state.noteController.text;
    in.pickedClientId = state.idamil;
    in.clientName = state.clientNameController.text;
    in.surplusToBalance = values.surplusToBalance;
    in.mayAddClient = account::allowed(pos::salison27);
    in.priceMode = state.priceMode;
    in.priceLevel = state.priceLevel;
    in.cashBoxOn = values.cashBoxOn;
    in.date = moment.date;
    in.time = moment.time;
    in.editedFactId = state.editMode ? state.factNumber : 0;
    return in;
}

QString keepLeadingNumber(const QString& text)
{
    return pos::keepLeadingNumber(text);
}

Opening open(SqlDb& db, ShopState& state, PayValues& values)
{
    values = PayValues{values.cashBoxOn};
    counter::awa(state);
    state.showSurplusBox = false;
    state.headerDiscount = 0;
    state.discountPercentController.text = QStringLiteral("0");
    state.discountController.text = QStringLiteral("0");
    if (state.cartProductIds.isEmpty())
        return Opening::EmptyCart;

    counter::calctotal(state);
    state.rest = state.cartTotal;
    if (state.idamil != 0)
        values.shownClientBalance = shownBalance(db, state, state.idamil);
    if (state.returnMode)
        return Opening::ReturnMode;

    if (state.editMode) {
        // The invoice opens on its own payment: saved unchanged, it is
        // written back as it was.
        const counter::StoredPayment& stored = state.loadedPayment;
        state.payType = stored.payType;
        state.noteController.text = stored.note;
        state.headerDiscount = stored.headerDiscount;
        state.discountController.text = cutText(state, stored.headerDiscount);
        state.discountPercent = state.cartTotal != 0 ? stored.headerDiscount * 100.0 / state.cartTotal : 0.0;
        state.discountPercentController.text = cutText(state, state.discountPercent);
        state.paidController.text = plainText(stored.paid);
        values.paidElsewhere = paidElsewhereOf(db, state);
        settleRest(state, values);
        return Opening::Pay;
    }
    if (state.payAllDefault) {
        state.paidController.text = plainText(state.cartTotal);
        state.restController.text = QStringLiteral("0");
        state.rest = 0;
    } else {
        state.paidController.text = QStringLiteral("0");
        state.restController.text = plainText(state.cartTotal);
    }
    return Opening::Pay;
}

sales::SaleInput repostInputOf(const ShopState& state, const PayValues& values, const SaveMoment& moment)
{
    const counter::StoredPayment& stored = state.loadedPayment;
    sales::SaleInput in = saleInputOf(state, values, stored.paid, moment);
    in.payType = PayType(stored.payType);
    in.headerDiscount = stored.headerDiscount;
    in.note = stored.note;
    // The client the invoice carries, by its name as the Pay dialog shows it.
    in.clientName = state.amilname;
    // Paid in full, as the keys post: what the cart now owes, or what was
    // handed over when that was more. A credit invoice keeps what was paid.
    const double owed = money::roundHalfAwayFromZero(
        in.places, sales::saleAmounts(in).total - in.headerDiscount - stored.paidElsewhere);
    switch (in.payType) {
    case PayType::Cash:
        in.paid = std::max(stored.paid, owed);
        break;
    case PayType::Card:
    case PayType::Cheque:
        in.paid = std::max(0.0, owed);
        break;
    case PayType::Credit:
    case PayType::Quote:
        break;
    }
    return in;
}

void typePercent(ShopState& state, PayValues& values, const QString& text)
{
    state.discountPercentController.text = text;
    double percent = 0;
    if (!text.isEmpty()) {
        const std::optional<double> typed = pos::typedNumber(text);
        if (!typed)
            return;
        percent = *typed;
    }
    state.discountPercent = percent;
    // The discount keeps every decimal of the percentage; only its text is cut.
    state.headerDiscount = percent * state.cartTotal / 100.0;
    state.discountController.text = cutText(state, state.headerDiscount);
    settleRest(state, values);
}

void typeDiscount(ShopState& state, PayValues& values, const QString& text)
{
    state.discountController.text = text;
    double discount = 0;
    if (!text.isEmpty()) {
        const std::optional<double> typed = pos::typedNumber(text);
        if (!typed)
            return;
        discount = *typed;
    }
    state.headerDiscount = discount;
    state.discountPercent = state.cartTotal != 0 ? discount * 100.0 / state.cartTotal : 0.0;
    state.discountPercentController.text = cutText(state, state.discountPercent);
    settleRest(state, values);
}

void typePaid(ShopState& state, PayValues& values, const QString& text)
{
    state.paidController.text = text;
    if (text.isEmpty()) {
        state.paidController.text = QStringLiteral("0");
        settleRest(state, values);
        return;
    }
    values.paidLessError = false;
    values.paidNotLessError = false;
    values.paidInvalidError = false;
    values.paidTooLargeError = false;
    settleRest(state, values);
}

void payFull(ShopState& state, PayValues& values)
{
    const double discount = money::cutTowardZero(state.decimalplaces,
                                                 pos::typedNumber(state.discountController.text).value_or(0.0));
    state.paidController.text = cutText(state, std::max(0.0, state.cartTotal - discount - values.paidElsewhere));
    state.rest = 0;
    state.restController.text = QStringLiteral("0.0");
    state.showSurplusBox = false;
}

void chooseType(ShopState& state, PayValues& values, PayType type)
{
    state.payType = int(type);
    switch (type) {
    case PayType::Cash:
    case PayType::Cheque:
    case PayType::Card:
        return;
    case PayType::Quote:
        state.showSurplusBox = false;
        return;
    case PayType::Credit:
        state.paidController.text = QStringLiteral("0");
        settleRest(state, values);
        state.showSurplusBox = false;
        return;
    }
}

Status typeClient(SqlDb& db, ShopState& state, const QString& text)
{
    state.clientNameController.text = text;
    state.idamil = 0;
    auto found = clients::Serchforamil(db, text);
    state.clientSuggestions = found.valueOr(Rows());
    state.clientSuggestionsOpen = !state.clientSuggestions.isEmpty();
    if (!found)
        return found.failure();
    return {};
}

void pickClient(SqlDb& db, ShopState& state, PayValues& values, const Row& client)
{
    const qint64 id = client.integer(QStringLiteral("amil_num"));
    values.shownClientBalance = shownBalance(db, state, id);
    state.idamil = id;
    state.clientNameController.text = client.isNull(QStringLiteral("amil_name"))
        ? QString()
        : client.text(QStringLiteral("amil_name"));
    state.clientSuggestionsOpen = false;
}

bool clientMissing(const ShopState& state)
{
    return state.payType == int(PayType::Credit) && state.clientNameController.text.isEmpty();
}

std::optional<sales::SaleInput> prepareSave(ShopState& state, PayValues& values, const SaveMoment& moment)
{
    if (state.paidController.text.isEmpty()) {
        values.paidLessError = true;
        return std::nullopt;
    }
    values.paidLessError = false;
    const std::optional<double> paid = pos::typedNumber(state.paidController.text);
    if (!paid) {
        values.paidInvalidError = true;
        return std::nullopt;
    }
    if (!money::storableAmount(state.decimalplaces, *paid)) {
        values.paidTooLargeError = true;
        return std::nullopt;
    }

    // The amount paid at the shop's decimals, as every typed amount is taken.
    sales::SaleInput input = saleInputOf(state, values, money::typedAmount(state.decimalplaces, *paid), moment);
    state.hour = moment.time;
    state.tt = state.payType;
    state.rest = sales::withPaidElsewhere(input, sales::saleAmounts(input), values.paidElsewhere).rest;
    state.restController.text = plainText(state.rest);

    // A surplus the dialog did not offer to keep has nowhere to go: the
    // cashier types the amount again, which offers the box on a cash sale.
    const bool handsMoney = input.payType == PayType::Cash || input.payType == PayType::Card
        || input.payType == PayType::Cheque;
    if (state.rest < 0 && !state.showSurplusBox && handsMoney) {
        values.paidNotLessError = true;
        if (input.payType == PayType::Cheque) {
            state.amilname.clear();
            state.idamil = 0;
        }
        return std::nullopt;
    }
    return input;
}

bool showRefusal(ShopState& state, PayValues& values, const Failure& failure)
{
    const bool paidLess = failure.key.isEmpty() && failure.text == sales::paidLessText;
    const bool paidNotLess = failure.key.isEmpty() && failure.text == sales::paidNotLessText;
    if (paidLess)
        values.paidLessError = true;
    if (paidNotLess)
        values.paidNotLessError = true;
    if ((paidLess || paidNotLess) && state.payType == int(PayType::Cheque)) {
        state.amilname.clear();
        state.idamil = 0;
    }
    if (failure.key == QLatin1String("clientNotFound")) {
        if (state.counterClientId == state.idamil) {
            state.counterClientId = 0;
            state.priceMode = 0;
            state.amilname.clear();
        }
        state.idamil = 0;
        state.clientNameController.text.clear();
        values.shownClientBalance = 0;
    }
    // The client field says what is missing by itself.
    return paidLess || paidNotLess || failure.key == QLatin1String("clientNameRequired");
}

void afterPosting(ShopState& state, const sales::SaleInput& input, const sales::SalePosted& posted)
{
    state.raskabla = posted.balanceBefore;
    state.rasbada = posted.balanceAfter;
    state.rest = posted.rest;
    state.idamil = posted.clientId;
    state.cartProductIds.clear();
    if (input.payType != PayType::Quote)
        state.noteController.text.clear();
    if (input.payType == PayType::Cheque) {
        state.amilname.clear();
        state.idamil = 0;
    }
}

} // namespace payform
