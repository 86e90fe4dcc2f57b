/*
 * Takes a client's debt payment from the counter in two stages: a picker that finds the client
 * with its balance, then a payment form that posts the money and offers the receipt. The picker's
 * pay request leads from the first stage to the second. The picker stays open after the function
 * has returned, so the closures carry copies of the ids and switches, and a guarded pointer where
 * they need the counter.
 */
#include "ui/counter/debtsettlement.h"

#include "base/moment.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/clients/clientnames.h"
#include "domain/clients/counterdebt.h"
#include "domain/counter/shopstate.h"
#include "ui/counter/shop.h"
#include "ui/parties/debtpayment.h"
#include "ui/parties/voucherprint.h"
#include "ui/shell/home.h"

#include <QPointer>

#include <memory>

namespace debtsettlement {
namespace {


void openPayment(Shop& shop, qint64 clientId, double balance, bool cashBoxOn, qint64 editedFactId)
{
    // The voucher number exists only once the posting has succeeded. `post` writes it and `posted`
    // reads it, so both closures share one heap value that lives as long as either of them.
    auto voucher = std::make_shared<qint64>(0);
    debtpayment::Payment p;
    // A debt is a negative balance while the form takes the amount owed as positive: a balance of
    // -120 gives a total of 120.
    p.total = -balance;
    p.places = pos::decimalplaces;
    p.allowExcess = shop.state().allowSurplusToBalance;
    p.date = moment::dateNow();
    p.reader = shop.barcodeService();
    p.post = [clientId, cashBoxOn, editedFactId, voucher](const debtpayment::Entry& e) -> Status {
        clients::CounterDebtPayment in;
        in.clientId = clientId;
        in.amount = e.amount;
        in.method = parties::DebtMethod(e.method);
        in.statement = e.statement;
        in.date = e.date;
        in.total = e.total;
        in.places = pos::decimalplaces;
        in.boxSwitch = cashBoxOn;
        in.excessToBalance = e.excessAccepted;
        in.excessText = e.remainingText;
        // An `editedFactId` of 0 means that no invoice is being edited in the counter.
        in.skipInvoice = clients::leftOutInvoice(pos::sqldb(), clientId, editedFactId);
        auto posted = clients::tasdidamil(pos::sqldb(), in);
        // A failed posting hands its failure back to the form, and the voucher number stays 0.
        if (!posted)
            return posted.failure();
        *voucher = posted.value().voucher;
        return {};
    };
    QPointer<Shop> counter(&shop);
    p.posted = [counter, voucher, cashBoxOn](const debtpayment::Entry& e) {
        // The counter may have been destroyed while the form was open; then there is no parent for
        // the offer and nothing is shown.
        if (!counter)
            return;
        voucherprint::Offer offer;
        offer.text = S::Tasdidfacts();
        offer.exitText = S::Exit();
        offer.success = true;
        // The receipt prints the voucher as posted, with the debt that is
        // left once it is.
        voucherprint::offerSaved(counter, voucherreprint::Party::Client, voucherreprint::Kind::Receipt, *voucher,
                                 offer);
    };
    debtpayment::openPayment(&shop, p);
}

} // namespace

void tasdidamil(Shop& shop, const QSize& screenSize, bool cashBoxOn)
{
    counter::ShopState& s = shop.state();
    // The client field and its suggestions are emptied before the right is tested, so a user who
    // is refused finds them cleared too.
    s.clientSuggestionsOpen = false;
    s.clientSuggestions.clear();
    s.clientNameController.text.clear();
    s.debtAmountMissing = false;
    if (!Home::permitted(&shop, pos::salison9))
        return;

    // Read once and copied into the closures, so the balance shown and the payment posted work
    // with the same invoice even if the counter's state changes while the picker is open.
    const qint64 editedFactId = s.editMode ? s.factNumber : 0;
    QPointer<Shop> counter(&shop);
    debtpayment::PartyKind kind;
    kind.title = S::Payingoffclientdebts();
    kind.searchLabel = S::Findclient();
    kind.searchHint = S::amilfeild();
    kind.search = [](const QString& text) { return clients::Serchforamil(pos::sqldb(), text); };
    kind.idColumn = QStringLiteral("amil_num");
    kind.nameColumn = QStringLiteral("amil_name");
    kind.phoneColumn = QStringLiteral("amil_number");
    kind.balance = [editedFactId](qint64 id) { return clients::counterDebtBalance(pos::sqldb(), id, editedFactId); };
    kind.look = [](double balance) {
        // A balance of -30 gets the first look with its flag set; 0 and positive balances get the
        // second.
        return balance < 0 ? debtpayment::BalanceLook{S::Uponyou(), true} : debtpayment::BalanceLook{S::Foryou(), false};
    };
    // The counter's client field follows the search, and keeps the name of
    // the client picked.
    kind.textChanged = [counter](const QString& text) {
        if (counter)
            counter->state().clientNameController.text = text;
    };
    auto* picker = new debtpayment::PartyPickerDialog(&shop, kind, shop.barcodeService(), screenSize);
    // The picker outlives this function, so it frees itself on closing instead of staying a child
    // of the counter until that one goes.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(picker, &debtpayment::PartyPickerDialog::payRequested, &shop,
                     [counter, cashBoxOn, editedFactId](qint64 id, const QString&, double balance) {
                         if (counter)
                             openPayment(*counter, id, balance, cashBoxOn, editedFactId);
                     });
    picker->open();
}

} // namespace debtsettlement
