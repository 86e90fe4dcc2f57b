/*
 * Supplies the supplier's half of a shared pay dialog. The fixed texts, columns, colours and
 * rights go to the base class at construction; after that the base asks for a snapshot of the
 * values to show, and hands edits and actions back here to be passed on to the payform functions.
 * Typed values live in the screen's state, while the chosen payment type, the error marks and the
 * posting flag live in the values of this opening. Saving first settles which supplier is meant,
 * then posts, and reports either a refusal in the open dialog or the finished purchase by signal.
 */
#include "ui/purchases/paydialog.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"
#include "domain/purchases/branches.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/state.h"
#include "ui/parties/samenamechoice.h"
#include "ui/shell/home.h"

#include <QDebug>

namespace {

using purchases::codes::PayType;
namespace payform = purchases::payform;

// Built anew for each dialog, so the discount right is the one in force when the dialog opens and
// does not follow a later change of user.
PartyPaySide supplierSide()
{
    PartyPaySide side;
    side.objectName = QStringLiteral("purchasePayDialog");
    side.minimumWidth = 380;
    // The number beside each text is the PayType itself. It comes back as the value of Act::Chip
    // and must match the payType that face() gives, so both sides keep the same numbering.
    side.chips = {{int(PayType::Cash), S::Cash},   {int(PayType::Term), S::cdidi},
                  {int(PayType::Cheque), S::Cheque}, {int(PayType::Card), S::Card},
                  {int(PayType::Order), S::Purchaseorder}};
    side.names = {QStringLiteral("supplier"), QStringLiteral("supplierSuggestions"),
                  QStringLiteral("supplierBalance"), QString()};
    side.partyTitle = [] { return S::Saveansupplieraccount(); };
    side.partyLabel = [] { return S::Suppliersearch(); };
    side.partyPlaceholder = [] { return S::SearchForSupplierOrTypeName(); };
    // These names must fit the rows that pickSupplier takes; save() builds a row with the same
    // name column by hand.
    side.nameColumn = QStringLiteral("resc_name");
    side.phoneColumn = QStringLiteral("resc_number");
    side.owesShopStyle = QStringLiteral("background: #FFCDD2; color: #B71C1C; font-weight: bold;");
    side.owedStyle = QStringLiteral("background: #C8E6C9; color: #1B5E20; font-weight: bold;");
    side.boldLook = true;
    // The purchase discount right: nobody logged in, an administrator or
    // the flag, whatever the lock.
    side.discountAllowed = account::allowed(pos::salison13, account::Guard::WithoutLock);
    // Term needs the right to buy on credit.
    side.creditRight = &pos::salison16;
    return side;
}

} // namespace

PurchasePayDialog::PurchasePayDialog(purchases::NewBuyScreenState& state, SqlDb& db, BarcodeScannerService* reader,
                                     const QSize& screenSize, const payform::PayValues& values, QWidget* parent)
    : PartyPayDialogOf(supplierSide(), state, db, reader, screenSize, values, parent)
{
    // Runs in this constructor's body because virtual calls made from a base constructor would not
    // yet reach the overrides below.
    build();
}

// Reads everything afresh from the state and m_values and changes neither, so it can be called
// after any edit.
PartyPayDialog::Face PurchasePayDialog::face() const
{
    const purchases::NewBuyScreenState& s = m_state;
    Face f;
    f.posting = m_values.isPosting;
    f.payType = int(m_values.paymentType);
    f.creditShown = s.allowTerm;
    f.quoteShown = s.allowPurchaseOrder;
    f.total = s.total;
    f.totalDecimals = s.decimalplaces;
    f.paid = s.paidController.text;
    f.discount = s.discountController.text;
    f.percent = s.discountPercentController.text;
    f.rest = s.restController.text;
    f.party = s.supplierController.text;
    f.note = s.noteController.text;
    // The two marks share one line of text; if both were set, the paid-below-total one would win.
    if (m_values.paidBelowTotalError)
        f.paidError = purchases::paidBelowText;
    else if (m_values.paidAtLeastTotalError)
        f.paidError = purchases::paidAtLeastText;
    f.refusal = m_values.refusalText;
    // The offer to credit the surplus needs both the shop's permission and an actual cash
    // overpayment; the tick itself is kept apart, in the state.
    f.surplusShown = s.allowSurplusToBalance && s.cashOverpaid;
    f.surplusTicked = s.addSurplusToBalance;
    // A pointer, not a copy: the face is valid only as long as the screen's state, and shows
    // whatever list that state holds when it is read.
    f.suggestions = &s.supplierSuggestions;
    f.suggestionsShown = s.showSupplierSuggestions;
    const payform::BalanceBox box = payform::balanceBox(s, m_values);
    f.balanceShown = box.shown;
    f.balanceOwesShop = box.owesShop;
    f.balanceText = box.text;
    return f;
}

// The three amount fields go through keepLeadingNumber before payform sees them; the supplier's
// name and the note are taken as typed.
void PurchasePayDialog::edited(Field field, const QString& text)
{
    switch (field) {
    case Field::Paid:
        payform::typePaid(m_state, m_values, pos::keepLeadingNumber(text));
        return;
    case Field::Discount:
        payform::typeDiscount(m_state, m_values, pos::keepLeadingNumber(text));
        return;
    case Field::Percent:
        payform::typePercent(m_state, m_values, pos::keepLeadingNumber(text));
        return;
    case Field::Party:
        // A failed read of the suggestions is only logged, so the user can go on typing a name.
        if (Status read = payform::typeSupplier(m_db, m_state, text); !read)
            qWarning().noquote() << "supplier suggestions:" << read.failure().detail;
        return;
    case Field::Note:
        m_state.noteController.text = text;
        return;
    }
}

// The meaning of value depends on the act: zero or non-zero for the surplus tick, a row of the
// suggestions for a pick, a PayType number for a chip. The other acts ignore it.
void PurchasePayDialog::acted(Act act, int value)
{
    switch (act) {
    case Act::PayFull:
        payform::payFull(m_state, m_values);
        return;
    case Act::Surplus:
        m_state.addSurplusToBalance = value != 0;
        return;
    case Act::CloseSuggestions:
        m_state.showSupplierSuggestions = false;
        return;
    case Act::Pick:
        // The row must lie within the suggestions the state holds now, since at() does not
        // tolerate an index out of range.
        if (Status read = payform::pickSupplier(m_db, m_state, m_values, m_state.supplierSuggestions.at(value)); !read)
            qWarning().noquote() << "supplier balance:" << read.failure().detail;
        return;
    case Act::Chip:
        payform::chooseType(m_state, m_values, PayType(value));
        return;
    }
}

// May run twice for one press. When a shared name needs a choice, the first call ends without
// posting, and the callback calls save() again; with a supplier picked, idmom is no longer 0 and
// the second call goes on to post.
void PurchasePayDialog::save()
{
    // A name two suppliers share, typed without a pick: the user says which
    // one is meant, and the save goes on with that one picked.
    if (!m_values.isPosting && m_state.idmom == 0
        && samenamechoice::askWhenShared(this, m_db, parties::Party::Supplier, m_state.supplierController.text,
                                         [this](const Row& supplier) {
                                             // The choice gives its row under id and name, while
                                             // pickSupplier is fed the resc_ columns used by the
                                             // suggestions, so the two values are carried over.
                                             const Row picked = Row::of(
                                                 {{QStringLiteral("resc_num"), supplier.value(QStringLiteral("id"))},
                                                  {QStringLiteral("resc_name"), supplier.value(QStringLiteral("name"))}});
                                             if (Status read = payform::pickSupplier(m_db, m_state, m_values, picked);
                                                 !read)
                                                 qWarning().noquote() << "supplier balance:" << read.failure().detail;
                                             showState();
                                             save();
                                         }))
        return;
    postOnce(
        m_values.isPosting, m_db,
        [this]() -> std::optional<purchases::PurchaseInput> {
            // An empty optional means there is nothing to post in this attempt.
            if (!payform::supplierNamePicked(m_db, m_state, m_values))
                return std::nullopt;
            // The clock is read once for both texts. Two readings around midnight could pair the
            // old date with a time of the new day.
            const QDateTime at = moment::now();
            return payform::prepareSave(m_state, m_values, {moment::dateText(at), moment::timeText(at)});
        },
        purchases::savePurchase,
        [this](const Failure& failure) {
            qWarning().noquote() << "purchase pay dialog:" << failure.detail;
            // The refusal is stored in m_values first, because showState() takes its text from
            // there through face().
            payform::showRefusal(m_values, failure);
            showState();
            if (failure.key == QLatin1String("Notacess"))
                Home::notacces(this);
        },
        [this](const purchases::PurchaseInput& input, const purchases::PurchasePosted& done) {
            // The order matters: the state is brought up to date, then accept() closes the dialog
            // and fires finished, and posted comes last, so its receivers find the dialog closed
            // and the state updated.
            payform::afterPosting(m_db, m_state, done);
            accept();
            // The purchase is written even when the supplier part was refused. The notice hangs on
            // the parent because this dialog has already closed.
            if (done.supplierRefused)
                Home::notacces(parentWidget());
            Q_EMIT posted(input, done);
        });
}
