/*
 * Describes the client's side of a basket return to the shared payment face and posts it. The
 * description mixes pointers into the counter's state and this dialog's form with callbacks that
 * change them, so the face shows what they hold at the moment it redraws. Both must be ready
 * before start, which comes last in the constructor.
 */
#include "ui/returns/basketreturndialog.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "domain/counter/shopstate.h"
#include "ui/returns/returnlook.h"
#include "ui/shell/home.h"

#include <QDebug>

BasketReturnDialog::BasketReturnDialog(QWidget* context, counter::ShopState& state, SqlDb& db,
                                       BarcodeScannerService* reader, bool cashBoxOn, QString journalDate)
    : BasketReturnFace(context, reader)
    , m_state(state)
    , m_db(db)
    , m_form(returns::openBasketReturn(moment::now()))
{
    // This flag lives in the counter's state, outside the dialog, so it may still be set from
    // before; a new dialog starts with the list closed.
    m_state.returnSuggestionsOpen = false;
    BasketReturnSide side;
    side.objectName = QStringLiteral("basketReturnDialog");
    side.bind(m_form.date, m_form.saving, m_state.noteController.text, m_form.cashRefund);
    side.switchText = S::Deductcashier();
    side.switchName = QStringLiteral("cashRefundSwitch");
    side.number = state.factNumber;
    side.total = state.cartTotal;
    side.cancelKeepsDate = true;
    side.partyText = S::Client();
    side.partyField = QStringLiteral("returnClient");
    side.partyStyle = QStringLiteral("QLineEdit { font-size: 16px; padding: 4px; }");
    side.partyKeptWhole = true;
    // The address is kept, not a copy: the state must outlive the dialog.
    side.party = &m_state.clientNameController.text;
    // A failed lookup goes to the log alone, so the user can go on typing.
    side.typeParty = [this](const QString& text) {
        if (Status read = returns::typeClient(m_db, m_state, m_form, text); !read)
            qWarning().noquote() << "return client suggestions:" << read.failure().detail;
    };
    side.submitParty = [this] { m_state.returnSuggestionsOpen = false; };
    side.suggestions = &m_state.returnClientRows;
    side.suggestionsShown = &m_state.returnSuggestionsOpen;
    side.pick = [this](const Row& client) { returns::pickClient(m_db, m_state, m_form, client); };
    side.debtText = S::returnClientRest();
    side.debtObject = QStringLiteral("clientDebt");
    side.debtShown = [this] { return returns::showsClientDebt(m_form); };
    // The sign is turned for display: a balance of -250 is shown as 250 owed.
    side.debt = [this] { return money::moneyText(m_state.decimalplaces, -m_form.clientBalance); };
    side.suggestionsObject = QStringLiteral("returnClientSuggestions");
    side.suggestionsStyle = QStringLiteral("QListWidget { background: #eeeeee; font-size: 16px; }");
    side.nameColumn = QStringLiteral("amil_name");
    side.saveText = S::save();
    // The journal date and the cash box setting are kept in the closure, fixed at opening. The
    // basket and the form are read when the post runs, so late edits count.
    side.save = [this, cashBoxOn, journalDate = std::move(journalDate)] {
        const auto done = postOnce<returns::BasketPosted>(
            "basket return:",
            [&] { return returns::returnBasket(m_db, returns::basketInputOf(m_state, m_form, cashBoxOn, journalDate)); },
            [this](const Failure& failure) {
                // False leaves the failure to the usual display; true says that it has been dealt
                // with here, by the no-access message.
                if (failure.key != QLatin1String("Notacess"))
                    return false;
                Home::notacces(this);
                return true;
            });
        if (done)
            Q_EMIT posted(*done);
    };
    start(side);
}
