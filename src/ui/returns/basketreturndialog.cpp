#include "ui/returns/basketreturndialog.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "domain/counter/shopstate.h"
#include "ui/home/home.h"
#include "ui/returns/returnlook.h"

#include <QDebug>

namespace {

BasketReturnSide clientSide(const counter::ShopState& state)
{
    BasketReturnSide side;
    side.objectName = QStringLiteral("basketReturnDialog");
    side.minimumWidth = 420;
    side.number = state.factNumber;
    side.total = state.cartTotal;
    side.switchText = S::Deductcashier();
    side.switchName = QStringLiteral("cashRefundSwitch");
    side.cancelKeepsDate = true;
    side.partyText = S::Client();
    side.partyField = QStringLiteral("returnClient");
    side.partyStyle = QStringLiteral("QLineEdit { font-size: 16px; padding: 4px; }");
    side.partyKeptWhole = true;
    side.debtText = QStringLiteral("إجمالي المتبقي عند العميل");
    side.debtObject = QStringLiteral("clientDebt");
    side.suggestionsObject = QStringLiteral("returnClientSuggestions");
    side.suggestionsStyle = QStringLiteral("QListWidget { background: #eeeeee; font-size: 16px; }");
    side.nameColumn = QStringLiteral("amil_name");
    side.saveText = S::save();
    return side;
}

} // namespace

BasketReturnDialog::BasketReturnDialog(QWidget* context, counter::ShopState& state, SqlDb& db,
                                       BarcodeScannerService* reader, bool cashBoxOn, QString journalDate)
    : BasketReturnFace(context, reader, clientSide(state))
    , m_state(state)
    , m_db(db)
    , m_form(returns::openBasketReturn(moment::now()))
    , m_cashBoxOn(cashBoxOn)
    , m_journalDate(std::move(journalDate))
{
    m_state.returnSuggestionsOpen = false;
    start();
}

QString BasketReturnDialog::note() const
{
    return m_state.noteController.text;
}

void BasketReturnDialog::typeNote(const QString& text)
{
    m_state.noteController.text = text;
}

QString BasketReturnDialog::party() const
{
    return m_state.clientNameController.text;
}

void BasketReturnDialog::typeParty(const QString& text)
{
    if (Status read = returns::typeClient(m_db, m_state, m_form, text); !read)
        qWarning().noquote() << "return client suggestions:" << read.failure().detail;
}

void BasketReturnDialog::submitParty()
{
    m_state.returnSuggestionsOpen = false;
}

const Rows& BasketReturnDialog::suggestions() const
{
    return m_state.returnClientRows;
}

bool BasketReturnDialog::suggestionsShown() const
{
    return m_state.returnSuggestionsOpen;
}

void BasketReturnDialog::pickSuggestion(int index)
{
    returns::pickClient(m_db, m_state, m_form, m_state.returnClientRows.at(index));
}

QString BasketReturnDialog::debtText() const
{
    return money::moneyText(m_state.decimalplaces, -m_form.clientBalance);
}

void BasketReturnDialog::save()
{
    const auto done = postOnce<returns::BasketPosted>(
        m_form.saving, "basket return:",
        [this] { return returns::returnBasket(m_db, returns::basketInputOf(m_state, m_form, m_cashBoxOn, m_journalDate)); },
        [this](const Failure& failure) {
            if (failure.key != QLatin1String("Notacess"))
                return false;
            Home::notacces(this);
            return true;
        });
    if (done)
        Q_EMIT posted(*done);
}
