/*
 * Keeps the Pay dialog's texts and the numbers behind them in step on the screen's shared state.
 * open resets both and reads what the later steps rely on, the supplier's balance and the amount
 * paid elsewhere. Edits of the amounts then pass through settleRest, while payFull sets the rest
 * itself. A save runs supplierNamePicked, then prepareSave, whose input goes to the posting;
 * showRefusal or afterPosting takes its outcome back into the dialog or the screen.
 */
#include "domain/purchases/payform.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/branches.h"
#include "domain/purchases/reversal.h"
#include "domain/purchases/state.h"
#include "domain/purchases/supplierchoice.h"
#include "domain/sales/saleamounts.h"
#include "domain/suppliers/supplierrecord.h"

#include <QDebug>

#include <cmath>

namespace purchases::payform {
namespace {

using codes::PayType;

QString plainText(double x)
{
    return money::decimalText(x);
}

QString cutText(const NewBuyScreenState& state, double x)
{
    return money::cutTowardZeroText(state.decimalplaces, x);
}

double cutTotal(const NewBuyScreenState& state)
{
    return money::cutTowardZero(state.decimalplaces, state.total);
}

// While typing, an amount that is no number counts as nothing.
double typedOrZero(const QString& text)
{
    return pos::typedNumber(text).value_or(0.0);
}

// 0 stands for a new purchase. invoiceNumber counts as an edited invoice only in edit mode, as
// otherwise it is just the number shown.
qint64 editedId(const NewBuyScreenState& state)
{
    return state.editMode ? state.invoiceNumber : 0;
}

// What stays owed after any change of the amounts, and whether the overpaid
// box may be offered: only a cash purchase paid more than owed has a surplus.
void settleRest(NewBuyScreenState& state, const PayValues& values)
{
    // A total of 100 with a discount of 10, 60 typed as paid and 20 paid elsewhere leaves 10 owed.
    state.rest = sales::restOwed(state.decimalplaces, cutTotal(state), state.discount,
                                 typedOrZero(state.paidController.text) + values.paidElsewhere);
    state.restController.text = plainText(state.rest);
    // A surplus on a type other than cash leaves the flag as it was, so chooseType has to clear it
    // itself.
    if (state.rest >= 0)
        state.cashOverpaid = false;
    else if (values.paymentType == PayType::Cash)
        state.cashOverpaid = true;
}

// A read that fails here counts as nothing paid elsewhere and lets the opening go on, unlike a
// failed balance read.
double paidElsewhereOf(SqlDb& db, const NewBuyScreenState& state)
{
    if (!state.editMode)
        return 0;
    auto edited = loadLivePurchase(db, state.invoiceNumber);
    if (!edited)
        return 0;
    return money::roundOnDecimalText(state.decimalplaces, paidFromElsewhere(db, edited.value()).valueOr(0.0));
}

} // namespace

Result<Opening> open(SqlDb& db, NewBuyScreenState& state, PayValues& values)
{
    // Kept aside because the reset below would turn the switch off; it comes from the screen and
    // is not worked out here.
    const bool cashBoxOn = values.cashBoxOn;
    values = PayValues{};
    values.cashBoxOn = cashBoxOn;
    state.cashOverpaid = false;
    state.isNameExists = false;
    state.supplierController.text = state.supplierName;
    if (state.idmom != 0) {
        auto balance = getdin(db, state.idmom, editedId(state));
        if (!balance)
            return balance.failure();
        values.supplierBalance = balance.value();
    }
    state.paidController.text = QStringLiteral("0");
    state.discountController.text = QStringLiteral("0");
    state.discountPercentController.text = QStringLiteral("0");
    state.discount = 0;
    state.discountPercent = 0;
    state.rest = state.total;
    state.productPanelVisible = false;
    // The product ids decide whether the basket is empty, so they have to be kept in step with the
    // basket's lines.
    if (state.basketProductIds.isEmpty())
        return Opening::EmptyBasket;

    state.restController.text = plainText(state.rest);
    state.balanceAfter = 0;
    if (state.returnMode)
        return Opening::ReturnMode;

    // Read before either branch below, since both subtract it. With prefillPaid, a total of 100
    // and 30 paid elsewhere fill in 70 as paid.
    values.paidElsewhere = paidElsewhereOf(db, state);
    if (state.prefillPaid) {
        state.paidController.text = plainText(money::roundOnDecimalText(state.decimalplaces,
                                                                        state.total - values.paidElsewhere));
        state.rest = 0;
        state.restController.text = QStringLiteral("0");
    } else {
        settleRest(state, values);
    }
    return Opening::Pay;
}

void typePaid(NewBuyScreenState& state, PayValues& values, const QString& text)
{
    state.paidController.text = text;
    // An emptied field goes back to "0", so that prepareSave still finds a number in it.
    if (text.isEmpty()) {
        state.paidController.text = QStringLiteral("0");
        settleRest(state, values);
        return;
    }
    values.paidBelowTotalError = false;
    values.paidAtLeastTotalError = false;
    values.refusalText.clear();
    settleRest(state, values);
}

void typeDiscount(NewBuyScreenState& state, PayValues& values, const QString& text)
{
    state.discountController.text = text;
    state.discount = typedOrZero(text);
    const double total = cutTotal(state);
    // The percentage is taken of the cut total: 30 on 200 is 15. A total of 0 would divide by
    // zero, so it gives 0.
    state.discountPercent = total != 0 ? state.discount * 100.0 / total : 0.0;
    state.discountPercentController.text = cutText(state, state.discountPercent);
    settleRest(state, values);
}

void typePercent(NewBuyScreenState& state, PayValues& values, const QString& text)
{
    state.discountPercentController.text = text;
    state.discountPercent = typedOrZero(text);
    // The number keeps its full precision and only the text is cut, so the rest and the posting's
    // input use the uncut discount.
    state.discount = state.discountPercent * cutTotal(state) / 100.0;
    state.discountController.text = cutText(state, state.discount);
    settleRest(state, values);
}

// The discount is read from its field and cut to the shop's decimals. A total of 100, a discount
// of 10 and 20 paid elsewhere give 70 to pay.
void payFull(NewBuyScreenState& state, PayValues& values)
{
    const double discount = money::cutTowardZero(state.decimalplaces, typedOrZero(state.discountController.text));
    state.paidController.text = cutText(state, state.total - discount - values.paidElsewhere);
    state.rest = 0;
    state.restController.text = QStringLiteral("0.0");
    state.cashOverpaid = false;
}

void chooseType(NewBuyScreenState& state, PayValues& values, PayType type)
{
    // Set before settling, because settleRest raises the overpaid flag only for cash. A change to
    // cash settles nothing by itself: the next typed amount or the save does.
    values.paymentType = type;
    if (type == PayType::Term) {
        state.paidController.text = QStringLiteral("0");
        settleRest(state, values);
        state.cashOverpaid = false;
    } else if (type == PayType::Order) {
        state.cashOverpaid = false;
    }
}

Status typeSupplier(SqlDb& db, NewBuyScreenState& state, const QString& text)
{
    state.supplierController.text = text;
    // The pick is dropped before the search, so even when the read fails the new text is never
    // paired with the earlier supplier.
    state.supplierName.clear();
    state.idmom = 0;
    auto found = Serchformoard(db, text);
    if (!found)
        return found.failure();
    state.supplierSuggestions = found.value();
    state.showSupplierSuggestions = !state.supplierSuggestions.isEmpty();
    return {};
}

Status pickSupplier(SqlDb& db, NewBuyScreenState& state, PayValues& values, const Row& supplier)
{
    const qint64 id = supplier.integer(QStringLiteral("resc_num"));
    // The balance is read before anything is changed, so a failure leaves the earlier pick and its
    // balance together.
    auto balance = getdin(db, id, editedId(state));
    if (!balance)
        return balance.failure();
    values.supplierBalance = balance.value();
    state.idmom = id;
    state.supplierController.text = supplier.text(QStringLiteral("resc_name"));
    state.showSupplierSuggestions = false;
    // A refusal for want of a supplier goes with its cause.
    static const QStringList aboutSupplier{QStringLiteral("purchaseSupplierNotPicked"), QStringLiteral("supplierNotFound"),
                                           QStringLiteral("returnNeedsSupplier")};
    if (aboutSupplier.contains(values.refusalKey)) {
        values.refusalText.clear();
        values.refusalKey.clear();
    }
    return {};
}

BalanceBox balanceBox(const NewBuyScreenState& state, const PayValues& values)
{
    // The pick is tested, not the balance: typeSupplier clears idmom but leaves the earlier
    // supplier's balance in values.
    if (state.idmom == 0)
        return {};
    return {true, values.supplierBalance > 0,
            money::moneyText(state.decimalplaces, std::fabs(values.supplierBalance))};
}

// The purchase carries the date chosen on the screen, but the time and the order's date come from
// the moment of the save. The basket goes in as it stands, so it must not be emptied before this
// runs.
PurchaseInput purchaseInputOf(const NewBuyScreenState& state, const PayValues& values, double paid,
                              const SaveMoment& moment)
{
    PurchaseInput in;
    in.lines = state.basket;
    in.places = state.decimalplaces;
    in.payType = values.paymentType;
    in.paid = paid;
    in.discount = state.discount;
    in.note = state.noteController.text;
    in.pickedSupplierId = state.idmom;
    in.supplierName = state.supplierController.text;
    in.surplusToBalance = state.addSurplusToBalance;
    in.mayAddSupplier = account::allowed(pos::salison22);
    in.cashBoxOn = values.cashBoxOn;
    in.date = state.purchaseDate;
    in.time = moment.time;
    in.orderDate = moment.today;
    in.editedId = editedId(state);
    return in;
}

bool supplierNamePicked(SqlDb& db, NewBuyScreenState& state, PayValues& values)
{
    values.refusalText.clear();
    const QString& name = state.supplierController.text;
    if (name.isEmpty()) {
        state.isNameExists = false;
    } else if (const Result<bool> taken = suppliers::calculateElementCount(db, name)) {
        state.isNameExists = taken.value();
    } else {
        qWarning().noquote() << "supplier name count:" << taken.failure().detail;
    }
    // A name no supplier has passes without a pick and goes into the input with a supplier id of
    // 0.
    if (!state.isNameExists || state.idmom != 0)
        return true;
    // The key is kept beside the text so that pickSupplier can recognise this message and take it
    // down.
    values.refusalKey = QStringLiteral("purchaseSupplierNotPicked");
    values.refusalText = Failure::ofKey(values.refusalKey).userText();
    return false;
}

std::optional<PurchaseInput> prepareSave(NewBuyScreenState& state, PayValues& values, const SaveMoment& moment)
{
    state.hour = moment.time;
    values.refusalText.clear();
    const std::optional<double> paid = pos::typedNumber(state.paidController.text);
    // An order passes even with an unreadable amount, because its paid amount is set to 0 below.
    if (!paid && values.paymentType != PayType::Order) {
        values.refusalText = Failure::ofKey(QStringLiteral("paidNotNumber")).userText();
        return std::nullopt;
    }
    // The amount paid at the shop's decimals, as every typed amount is taken.
    PurchaseInput input =
        purchaseInputOf(state, values, money::typedAmount(state.decimalplaces, paid.value_or(0.0)), moment);
    if (input.payType == PayType::Order)
        input.paid = 0;
    // payFull and the prefilled opening set the rest to 0 directly; here it is worked out again
    // from the texts being saved.
    settleRest(state, values);
    return input;
}

bool showRefusal(PayValues& values, const Failure& failure)
{
    // Cleared for every kind of failure, so that the dialog does not stay in its posting state.
    values.isPosting = false;
    switch (refusalOf(failure)) {
    case Refusal::PaidBelow:
        values.paidBelowTotalError = true;
        return true;
    case Refusal::PaidAtLeast:
        values.paidAtLeastTotalError = true;
        return true;
    default:
        break;
    }
    values.refusalText = failure.userText();
    values.refusalKey = failure.key;
    // The key tells a refusal from other failures. Without one the result is false, though
    // refusalText is already set.
    return !failure.key.isEmpty();
}

void afterPosting(SqlDb& db, NewBuyScreenState& state, const PurchasePosted& posted)
{
    state.raskabla = posted.balanceBefore;
    state.balanceAfter = posted.balanceAfter;
    // An order keeps the rest that prepareSave settled.
    if (!posted.order)
        state.rest = posted.rest;
    state.idmom = posted.supplierId;
    state.basket.clear();
    state.basketProductIds.clear();
    // Left before the next number is read, since editedId would otherwise take that number for an
    // invoice being edited.
    state.editMode = false;
    // A number that cannot be read keeps the one shown; the next posting
    // takes its own from its insert.
    (void)getLastFactId(db, state);
}

} // namespace purchases::payform
