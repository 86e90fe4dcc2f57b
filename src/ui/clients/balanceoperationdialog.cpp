/*
 * Fits the general payment dialog to one client's balance operation. setupFor() builds the header
 * and the starting values before the base class is constructed; the constructor then finds that
 * header again and copies each edit of the statement, amount and date into m_texts. operation()
 * and boxSwitch() read the header at the moment of the call, while setSave() and refuse() carry
 * the save and its refusal.
 */
#include "ui/clients/balanceoperationdialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/shared/balanceoperationheader.h"

#include <QPushButton>

using clients::BalanceMethod;
using clients::OperationFormError;
using clients::VoucherType;

namespace {

PaymentDialog::Setup setupFor(const Row& client, OperationTexts& texts)
{
    auto* header = new BalanceOperationHeader(client.text(QStringLiteral("amil_name")), QStringLiteral("clientName"),
                                              true, true);
    return balanceOperationSetup(S::rasamil0(), header, texts.statement, texts.date,
                                 {int(BalanceMethod::Cash), int(BalanceMethod::Card), int(BalanceMethod::Cheque)},
                                 int(BalanceMethod::Cash), QStringLiteral("0"));
}

} // namespace

BalanceOperationDialog::BalanceOperationDialog(QWidget* context, const Row& client, OperationTexts& texts)
    : PaymentDialog(context, setupFor(client, texts))
    , m_texts(texts)
    , m_clientId(client.integer(QStringLiteral("amil_num")))
    , m_clientName(client.text(QStringLiteral("amil_name")))
    , m_balance(money::safeDouble(client.value(QStringLiteral("rasif")), 0))
{
    setObjectName(QStringLiteral("balanceOperationDialog"));
    payButton()->setObjectName(QStringLiteral("save"));
    // The header was created in setupFor(), before this object existed, so it is looked up among
    // the children; operation() and boxSwitch() use the pointer without a test.
    m_header = findChild<BalanceOperationHeader*>();
    // The setup starts the amount at "0" whatever m_texts held, and no edit signal is connected
    // yet, so the starting text is copied by hand.
    m_texts.amount = amountText();
    // The field's text as it stands: the amount's filter may have changed it
    // again before the signal of the keystroke arrives.
    connect(this, &PaymentDialog::statementEdited, this, [this] { m_texts.statement = statement(); });
    connect(this, &PaymentDialog::amountEdited, this, [this] { m_texts.amount = amountText(); });
    connect(this, &PaymentDialog::dateChanged, this, [this](const QString& date) { m_texts.date = date; });
    followCash(this, m_header, int(BalanceMethod::Cash));
}

VoucherType BalanceOperationDialog::operation() const
{
    return m_header->credit() ? VoucherType::Receipt : VoucherType::Payment;
}

bool BalanceOperationDialog::boxSwitch() const
{
    return m_header->boxSwitch();
}

void BalanceOperationDialog::setSave(std::function<void(BalanceOperationDialog&)> save)
{
    // The callback is kept by copy and receives the dialog in this type; an empty one makes the
    // press do nothing.
    setPay([this, save](PaymentDialog&) {
        if (save)
            save(*this);
    });
}

void BalanceOperationDialog::refuse(OperationFormError error)
{
    // Both fields are set on each call, so a message left on the other one is replaced by empty
    // text.
    showAmountError(error == OperationFormError::Amount ? S::fillfield() : QString());
    showStatementError(error == OperationFormError::Statement ? S::fillfield() : QString());
}
