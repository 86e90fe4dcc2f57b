// The two payment dialogs of the settle screen and what follows a payment:
// the refusals under their fields, the posting, the reload and the receipt.
#include "ui/clients/tasdidfacts.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/notifier.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "documents/common/numbertext.h"
#include "domain/clients/voucherdebt.h"
#include "ui/clients/settleinvoicesmodel.h"
#include "ui/shared/paymentdialog.h"
#include "ui/shared/snackbar.h"
#include "ui/shared/voucherprint.h"
#include "ui/shell/switchprovider.h"

#include <QDebug>
#include <QDialog>
#include <QLabel>

using clients::OperationFormError;
using clients::SettlementMethod;

namespace {

// What both payments take from the dialog, the screen's date and the
// workstation's switch for client money.
template <typename Payment>
Payment typedPayment(const PaymentDialog& dialog, qint64 clientId, const QString& date)
{
    Payment p;
    p.clientId = clientId;
    p.amount = *pos::typedNumber(dialog.amountText());
    p.method = SettlementMethod(dialog.method());
    p.statement = dialog.statement();
    p.date = date;
    p.places = pos::decimalplaces;
    p.boxSwitch = SwitchProvider::instance().isOn();
    return p;
}

} // namespace

PaymentDialog* Tasdidfacts::paymentDialog(const QString& title, const QString& totalText, double total, bool surplus)
{
    PaymentDialog::Setup s = paymentSetup(int(SettlementMethod::Cash), int(SettlementMethod::Cheque),
                                          int(SettlementMethod::Card));
    s.title = title;
    s.total = total;
    s.totalText = totalText;
    s.date = m_paymentDate;
    s.amountText = QStringLiteral("0.0");
    s.surplus = surplus ? PaymentDialog::Surplus::Checkbox : PaymentDialog::Surplus::None;
    s.surplusCaption = S::Addingtheremainingpaymencustomesbalance();
    auto* dialog = new PaymentDialog(this, s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The date belongs to the screen: the next payment starts on it.
    connect(dialog, &PaymentDialog::dateChanged, this, [this](const QString& date) { m_paymentDate = date; });
    return dialog;
}

void Tasdidfacts::openPayAll()
{
    if (m_dialog)
        return;
    m_dialog = paymentDialog(S::Payfullamountorpart(), formatdrhm::textformat(pos::decimalplaces, m_totalRemaining),
                             m_totalRemaining, true);
    // A statement found empty stays said until it is edited, also when the
    // dialog is opened again.
    if (m_statementError)
        m_dialog->showStatementError(S::fillfield());
    connect(m_dialog, &PaymentDialog::statementEdited, this, [this] { m_statementError = false; });
    m_dialog->setPay([this](PaymentDialog& d) { payAll(d); });
    m_dialog->open();
}

void Tasdidfacts::openPayOne(int row)
{
    const Row invoice = m_model->invoiceAt(row);
    if (invoice.isEmpty() || m_dialog)
        return;
    const qint64 factId = invoice.integer(QStringLiteral("fact_id"));
    const double rest = money::safeDouble(invoice.value(QStringLiteral("rest")), 0);
    m_dialog = paymentDialog(QStringLiteral("تسديد فاتورة رقم ") + QString::number(factId) + QLatin1Char(' '),
                             doctext::amountText(rest, pos::decimalplaces), rest, false);
    m_dialog->setPay([this, factId, rest](PaymentDialog& d) { payOne(d, factId, rest); });
    m_dialog->open();
}

void Tasdidfacts::payAll(PaymentDialog& dialog)
{
    switch (clients::checkPaymentForm(dialog.amountText(), dialog.statement())) {
    case OperationFormError::Amount:
        // The statement is not looked at while the amount is wrong.
        dialog.showAmountError(S::InvalidAmountEntered());
        return;
    case OperationFormError::Statement:
        m_statementError = true;
        dialog.showStatementError(S::fillfield());
        return;
    case OperationFormError::None:
        break;
    }
    m_statementError = false;
    dialog.showStatementError(QString());
    // Above what is owed without the tick: the offer is in view, nothing
    // is written.
    if (dialog.excess() && !dialog.excessAccepted())
        return;

    auto p = typedPayment<clients::PayAll>(dialog, clientId(), m_paymentDate);
    p.excessToBalance = dialog.excessAccepted();

    const Result<clients::PaymentPosted> posted = dialog.posting([&] { return clients::payAll(m_db, p); });
    if (!posted) {
        // Nothing was written: the dialog stays open as typed.
        qWarning().noquote() << "settle screen: pay-all:" << posted.failure().detail;
        if (posted.failure().key == QLatin1String("clientPaymentAboveDebt")) {
            // Paid meanwhile elsewhere: what is owed now, and the offer.
            newdata();
            dialog.setTotal(m_totalRemaining, formatdrhm::textformat(pos::decimalplaces, m_totalRemaining));
        }
        dialog.showFailure(posted.failure().userText());
        return;
    }
    paid(dialog, posted.value(), p.amount, p.statement, p.method);
}

void Tasdidfacts::payOne(PaymentDialog& dialog, qint64 factId, double rest)
{
    switch (clients::checkPaymentForm(dialog.amountText(), dialog.statement(), rest, pos::decimalplaces)) {
    case OperationFormError::Amount:
        dialog.showAmountError(S::InvalidAmountEntered());
        return;
    case OperationFormError::Statement:
        dialog.showStatementError(S::fillfield());
        return;
    case OperationFormError::None:
        break;
    }
    dialog.showStatementError(QString());

    auto p = typedPayment<clients::PayOne>(dialog, clientId(), m_paymentDate);
    p.invoiceId = factId;

    const Result<clients::PaymentPosted> posted = dialog.posting([&] { return clients::payOne(m_db, p); });
    if (!posted) {
        qWarning().noquote() << "settle screen: pay-one:" << posted.failure().detail;
        // The rest as it stands now: another workstation paid part of it.
        if (posted.failure().key == QLatin1String("InvalidAmountEntered")) {
            dialog.showAmountError(posted.failure().userText());
            return;
        }
        dialog.showFailure(posted.failure().userText());
        return;
    }
    paid(dialog, posted.value(), p.amount, p.statement, p.method);
}

void Tasdidfacts::paid(PaymentDialog& dialog, const clients::PaymentPosted& posted, double amount,
                       const QString& statement, SettlementMethod method)
{
    Notifier::notify(Notifier::Topic::Clients);
    if (clients::movesCashBox(SwitchProvider::instance().isOn(), method))
        Notifier::notify(Notifier::Topic::CashBox);
    dialog.accept();
    newdata();
    showPaidDialog(posted.voucher, posted.time, amount, statement);
}

void Tasdidfacts::showPaidDialog(qint64 voucher, const QString& time, double amount, const QString& statement)
{
    voucherreprint::StoredVoucher saved;
    saved.party = voucherreprint::Party::Client;
    saved.kind = voucherreprint::Kind::Receipt;
    saved.number = voucher;
    saved.date = m_paymentDate;
    saved.time = time;
    saved.amount = amount;
    saved.statement = statement;
    saved.partyId = clientId();
    saved.name = clientName();

    QPointer<Tasdidfacts> self(this);
    QDialog* dialog = voucherprint::askPaper(
        this,
        [self, saved](voucherprint::Paper paper) mutable {
            if (!self)
                return;
            // What the client owes as the file holds it now, after the payment.
            auto debt = clients::voucherDebt(self->m_db, saved.partyId);
            if (!debt) {
                qWarning().noquote() << "settle screen: voucher debt:" << debt.failure().detail;
                snackbar::showError(self, debt.failure().userText());
                return;
            }
            saved.balance = debt.value();
            (void)voucherprint::print(self, saved, paper);
        },
        QStringLiteral("تم تسديد الفواتير بنجاح"));
    dialog->setObjectName(QStringLiteral("paidDialog"));
    if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("content")))
        title->setStyleSheet(QStringLiteral("QLabel { color: #2e7d32; font-weight: bold; }"));
    // Every action, printing or not, shows the invoices as they stand.
    connect(dialog, &QDialog::finished, this, &Tasdidfacts::newdata);
}
