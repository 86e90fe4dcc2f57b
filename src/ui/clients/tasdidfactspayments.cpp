// What the client's side does in the two payments of the settle screen:
// the refusals under their fields, the posting and the receipt.
#include "ui/clients/tasdidfacts.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/clients/settlement.h"
#include "domain/parties/voucherdebt.h"
#include "ui/parties/paymentdialog.h"
#include "ui/parties/voucherprint.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QDialog>
#include <QLabel>

using clients::SettlementMethod;


Result<SettleScreen::Posted> Tasdidfacts::post(PaymentDialog& dialog, qint64 invoice)
{
    // What both payments take from the dialog and the workstation's switch
    // for client money.
    const auto posting = [&](auto p, auto post) -> Result<Posted> {
        p.clientId = partyId();
        p.amount = *pos::typedNumber(dialog.amountText());
        p.method = SettlementMethod(dialog.method());
        p.statement = dialog.statement();
        p.date = dialog.date();
        p.places = pos::decimalplaces;
        p.boxSwitch = SwitchProvider::instance().isOn();
        const auto posted = post(m_db, p);
        if (!posted)
            return posted.failure();
        return Posted{posted.value().voucher, posted.value().time, posted.value().amount};
    };
    if (invoice) {
        clients::PayOne one;
        one.invoiceId = invoice;
        return posting(one, &clients::payOne);
    }
    clients::PayAll all;
    all.excessToBalance = dialog.excessAccepted();
    return posting(all, &clients::payAll);
}

void Tasdidfacts::paid(PaymentDialog& dialog, const Posted& posted, qint64)
{
    reload();

    voucherreprint::StoredVoucher saved;
    saved.party = voucherreprint::Party::Client;
    saved.kind = voucherreprint::Kind::Receipt;
    saved.number = posted.voucher;
    saved.date = dialog.date();
    saved.time = posted.time;
    saved.amount = posted.amount;
    saved.statement = dialog.statement();
    saved.partyId = partyId();
    saved.name = partyName();

    QPointer<Tasdidfacts> self(this);
    QDialog* done = voucherprint::askPaper(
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
        S::Tasdidfacts());
    done->setObjectName(QStringLiteral("paidDialog"));
    if (auto* title = done->findChild<QLabel*>(QStringLiteral("content")))
        title->setStyleSheet(QStringLiteral("QLabel { color: #2e7d32; font-weight: bold; }"));
    // Every action, printing or not, shows the invoices as they stand.
    connect(done, &QDialog::finished, this, [this] { reload(); });
}
