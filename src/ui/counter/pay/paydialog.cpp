/*
 * Joins the party pay dialog to the counter's client: clientSide() gives the base its texts, chips
 * and rights, face() describes what to show, and edited() and acted() pass the user's input to the
 * payform functions. Those work on the counter's state and on m_values, the values of this
 * opening, which face() reads back. save() settles a shared client name first, then prepares and
 * posts the sale. A refusal leaves the dialog open unless lines of deleted products were taken out
 * of the cart; a posted sale closes it and then emits posted.
 */
#include "ui/counter/pay/paydialog.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"
#include "domain/counter/shopstate.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/postsale.h"
#include "ui/counter/cartactions.h"
#include "ui/counter/pay/creditlimitdialog.h"
#include "ui/counter/shop.h"
#include "ui/parties/samenamechoice.h"
#include "ui/shell/home.h"
#include "ui/widgets/dialogs.h"

#include <QDebug>

namespace {

using sales::PayType;

// Gathers what sets the client's dialog apart from the general one. Texts are handed over as
// functions, so they are looked up when called and not fixed here.
PartyPaySide clientSide()
{
    PartyPaySide side;
    side.objectName = QStringLiteral("payDialog");
    // The number beside each label is the PayType itself; acted() gets it back with Act::Chip and
    // casts it, so the two must stay in step.
    side.chips = {{int(PayType::Cash), S::Cash},   {int(PayType::Credit), S::cdidi},
                  {int(PayType::Cheque), S::Cheque}, {int(PayType::Card), S::Card},
                  {int(PayType::Quote), S::Pricequote}};
    side.names = {QStringLiteral("client"), QStringLiteral("clientSuggestions"),
                  QStringLiteral("clientBalance"), QStringLiteral("clientError")};
    side.partyTitle = [] { return S::Rbfc(); };
    side.partyLabel = [] { return S::Findclient(); };
    side.partyPlaceholder = [] { return S::amilfeild(); };
    side.partyMissingText = payform::clientMissingText;
    side.nameColumn = QStringLiteral("amil_name");
    side.phoneColumn = QStringLiteral("amil_number");
    side.owesShopStyle = QStringLiteral("background: #FFCDD2;");
    side.owedStyle = QStringLiteral("background: #C8E6C9;");
    // The discount right at the counter: nobody logged in, an administrator
    // or the flag, whatever the lock.
    side.discountAllowed = account::allowed(pos::salison3, account::Guard::WithoutLock);
    // Handed over by address, while discountAllowed above is a plain value worked out once, when
    // the dialog is constructed.
    side.creditRight = &pos::salison6;
    return side;
}

} // namespace

PayDialog::PayDialog(counter::ShopState& state, SqlDb& db, BarcodeScannerService* reader, const QSize& screenSize,
                     const payform::PayValues& values, QWidget* parent)
    : PartyPayDialogOf(clientSide(), state, db, reader, screenSize, values, parent)
{
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's face().
    build();
}

// Copies the state and this opening's values into a Face without changing either. A new thing to
// show therefore needs its value stored in one of the two first.
PartyPayDialog::Face PayDialog::face() const
{
    const counter::ShopState& s = m_state;
    Face f;
    f.posting = m_values.isSaving != 0;
    f.payType = s.payType;
    f.creditShown = s.allowCredit;
    f.quoteShown = s.allowQuote;
    f.total = s.cartTotal;
    f.totalDecimals = s.decimalplaces;
    f.paid = s.paidController.text;
    f.discount = s.discountController.text;
    f.percent = s.discountPercentController.text;
    f.rest = s.restController.text;
    f.party = s.clientNameController.text;
    f.note = s.noteController.text;
    // The first flag set wins, so one message shows even when several flags are up.
    if (m_values.paidLessError)
        f.paidError = sales::paidLessText;
    else if (m_values.paidNotLessError)
        f.paidError = sales::paidNotLessText;
    else if (m_values.paidInvalidError)
        f.paidError = S::paidNotNumber();
    else if (m_values.paidTooLargeError)
        f.paidError = S::numberTooLarge();
    f.surplusShown = s.allowSurplusToBalance && s.showSurplusBox;
    f.surplusTicked = m_values.surplusToBalance;
    f.suggestions = &s.clientSuggestions;
    f.suggestionsShown = s.clientSuggestionsOpen;
    f.partyMissing = payform::clientMissing(s);
    // An idamil of 0 means no client is picked, so there is no balance to show; save() reads it
    // the same way.
    f.balanceShown = s.idamil != 0;
    // A negative balance is the client's debt. The sign goes into balanceOwesShop and the text
    // gets the bare amount: -25 shows as 25 with the flag set, 25 shows as 25 without it.
    const double balance = m_values.shownClientBalance;
    f.balanceOwesShop = balance < 0;
    f.balanceText = money::moneyText(pos::decimalplaces, balance >= 0 ? balance : -balance);
    return f;
}

// Stores what was typed through payform. Discount and percent are first cut down by
// keepLeadingNumber, while the paid amount is passed on as typed. A failed read of the suggestions
// is only logged, so typing goes on.
void PayDialog::edited(Field field, const QString& text)
{
    switch (field) {
    case Field::Paid:
        payform::typePaid(m_state, m_values, text);
        return;
    case Field::Discount:
        payform::typeDiscount(m_state, m_values, payform::keepLeadingNumber(text));
        return;
    case Field::Percent:
        payform::typePercent(m_state, m_values, payform::keepLeadingNumber(text));
        return;
    case Field::Party:
        if (Status read = payform::typeClient(m_db, m_state, text); !read)
            qWarning().noquote() << "client suggestions:" << read.failure().detail;
        return;
    case Field::Note:
        m_state.noteController.text = text;
        return;
    }
}

// `value` depends on the act: nonzero or 0 for the surplus tick, an index into clientSuggestions
// for a pick, a PayType for a chip. The other acts ignore it.
void PayDialog::acted(Act act, int value)
{
    switch (act) {
    case Act::PayFull:
        payform::payFull(m_state, m_values);
        return;
    case Act::Surplus:
        m_values.surplusToBalance = value != 0;
        return;
    case Act::CloseSuggestions:
        m_state.clientSuggestionsOpen = false;
        return;
    case Act::Pick:
        payform::pickClient(m_db, m_state, m_values, m_state.clientSuggestions.at(value));
        return;
    case Act::Chip:
        payform::chooseType(m_state, m_values, PayType(value));
        return;
    }
}

void PayDialog::save()
{
    // A name two clients share, typed without a pick: the user says which
    // one is meant, and the save goes on with that one picked.
    if (!m_values.isSaving && m_state.idamil == 0
        && samenamechoice::askWhenShared(this, m_db, parties::Party::Client, m_state.clientNameController.text,
                                         [this](const Row& client) {
                                             // pickClient is given the client under the column
                                             // names amil_num and amil_name, but the choice hands
                                             // back id and name, so the row is rebuilt. With
                                             // idamil then set, the nested save() skips the
                                             // question and goes on to post.
                                             const Row picked = Row::of(
                                                 {{QStringLiteral("amil_num"), client.value(QStringLiteral("id"))},
                                                  {QStringLiteral("amil_name"), client.value(QStringLiteral("name"))}});
                                             payform::pickClient(m_db, m_state, m_values, picked);
                                             showState();
                                             save();
                                         }))
        return;
    // The steps are handed over as functions: prepare the input, post it, then handle failure or
    // success. The date and time are read when the preparing step runs, not when save() is
    // entered.
    postOnce(
        m_values.isSaving, m_db,
        [this] { return payform::prepareSave(m_state, m_values, {Shop::dateStr(), moment::timeNow()}); },
        sales::postSale,
        [this](const Failure& failure) {
            if (failure.key == QLatin1String("Theclienthasexceededhim")) {
                // The cashier takes a payment, changes the client or, after
                // Cancel, a line: nothing typed is lost.
                const std::optional<sales::CeilingFigures> figures = sales::ceilingFiguresOf(failure);
                // open() returns at once, yet the pointer to the local figures is fine because the
                // constructor has already turned them into text. Without figures the dialog shows
                // the reason alone.
                auto* refusal = new CreditLimitDialog(this, figures ? &*figures : nullptr, m_state.decimalplaces);
                refusal->setAttribute(Qt::WA_DeleteOnClose);
                // accept() is what closes the refusal, as its reject() does nothing;
                // WA_DeleteOnClose then frees it.
                connect(refusal, &CreditLimitDialog::backPressed, refusal, &QDialog::accept);
                refusal->open();
            } else if (failure.key == QLatin1String("productGone")) {
                // When the offer returns false the dialog stays open. Otherwise it closes before
                // cartChanged, so the receiver works on the new cart with no Pay dialog in front.
                if (cartactions::offerRemovingGoneProducts(this, m_db, m_state, failure)) {
                    accept();
                    Q_EMIT cartChanged();
                }
            } else if (!payform::showRefusal(m_state, m_values, failure)) {
                qWarning().noquote() << "pay dialog:" << failure.detail;
                if (failure.key == QLatin1String("Notacess"))
                    Home::notacces(this);
                else
                    dialogs::showError(this, S::alert(), failure.userText());
            }
        },
        [this](const sales::SaleInput& input, const sales::SalePosted& done) {
            // The state is brought up to date first and the dialog closed next, so a receiver of
            // posted finds both done.
            payform::afterPosting(m_state, input, done);
            accept();
            Q_EMIT posted(input, done);
        });
}
