/*
 * Keeps the state of two return dialogs, one for a whole invoice and one for a basket, apart from
 * any widget. An open function fills a form, the switch and client functions change it, and
 * inputOf or basketInputOf turns it into the input of a posting. The basket dialog splits its
 * state: the pick, its balance and the date sit in the form, the client text, note and suggestions
 * in ShopState, so the two must be passed together.
 */
#include "domain/returns/returnforms.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "domain/account/access.h"
#include "domain/clients/clientbalance.h"
#include "domain/clients/clientnames.h"
#include "domain/counter/shopstate.h"

namespace returns {
namespace {

QString dayOf(const QDateTime& now)
{
    return pos::arabicToEnglishNumbers(now.date().toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

Result<std::optional<InvoiceReturnForm>> openInvoiceReturn(SqlDb& db, qint64 factId, bool cashBoxOn,
                                                           const QDateTime& now)
{
    auto summary = fahss(db, factId);
    if (!summary)
        return summary.failure();
    // An empty optional means no live invoice has this number; a failure means the read itself
    // went wrong.
    if (!summary.value())
        return std::optional<InvoiceReturnForm>();
    InvoiceReturnForm form;
    form.summary = *summary.value();
    auto deduct = deductByDefault(db, factId, form.summary.amilid, cashBoxOn);
    if (!deduct)
        return deduct.failure();
    form.deduct = deduct.value();
    form.date = dayOf(now);
    return std::optional<InvoiceReturnForm>(form);
}

void flipDeduct(InvoiceReturnForm& form)
{
    if (form.summary.amilid != 0)
        form.deduct = !form.deduct;
}

InvoiceReturnInput inputOf(const InvoiceReturnForm& form, bool cashBoxOn, int places)
{
    // Without a client there is no account to credit, so deduct is forced on: amilid 0 with deduct
    // false still gives true.
    return {form.summary.factId, form.deduct || form.summary.amilid == 0, cashBoxOn, form.date, form.note, places};
}

BasketReturnForm openBasketReturn(const QDateTime& now)
{
    BasketReturnForm form;
    form.date = dayOf(now);
    return form;
}

Status typeClient(SqlDb& db, counter::ShopState& state, BasketReturnForm& form, const QString& text)
{
    state.clientNameController.text = text;
    // The pick goes before the search runs, so even a failed search cannot leave the old client's
    // id beside the new text.
    form.returnClientId = 0;
    form.clientBalance = 0;
    auto found = clients::Serchforamil(db, text);
    state.returnClientRows = found.valueOr(Rows());
    state.returnSuggestionsOpen = !state.returnClientRows.isEmpty();
    if (!found)
        return found.failure();
    return {};
}

void pickClient(SqlDb& db, counter::ShopState& state, BasketReturnForm& form, const Row& client)
{
    form.returnClientId = client.integer(QStringLiteral("amil_num"));
    if (form.returnClientId != 0)
        form.clientBalance = clients::getdin(db, form.returnClientId).balance;
    state.clientNameController.text = client.text(QStringLiteral("amil_name"));
    state.returnSuggestionsOpen = false;
}

bool showsClientDebt(const BasketReturnForm& form)
{
    // A balance of 0 or -25 shows the row, 10 hides it. The id is tested first because an unpicked
    // form also holds balance 0.
    return form.returnClientId != 0 && form.clientBalance <= 0;
}

BasketReturnInput basketInputOf(const counter::ShopState& state, const BasketReturnForm& form, bool cashBoxOn,
                                const QString& journalDate)
{
    BasketReturnInput in;
    in.lines = state.cartLines;
    // As the counter prices its lines: the last rate read for an id holds.
    for (const counter::TaxRow& rate : state.taxRows)
        in.taxRates.insert(rate.id, rate.val);
    in.places = state.decimalplaces;
    in.pickedClientId = form.returnClientId;
    in.clientName = state.clientNameController.text;
    in.mayAddClient = account::allowed(pos::salison27);
    in.cashRefund = form.cashRefund;
    in.cashBoxOn = cashBoxOn;
    in.date = form.date;
    in.journalDate = journalDate;
    in.note = state.noteController.text;
    return in;
}

Status updatereturn(SqlDb& db, counter::ShopState& state)
{
    state.returnMode = true;
    state.cartLines.clear();
    state.cartProductIds.clear();
    state.priceOverrides.clear();
    state.idamil = 0;
    // This number is a forecast: insertHeader names no fr_id, so a return posted elsewhere first
    // can take it.
    auto number = getreturnid(db);
    if (!number)
        return number.failure();
    state.factNumber = number.value();
    return {};
}

} // namespace returns
