#include "ui/returns/invoicereturndialog.h"

#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

InvoiceReturnDialog::InvoiceReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader,
                                         returns::InvoiceReturnForm form, bool cashBoxOn)
    : InvoiceReturnFace(context, reader)
    , m_db(db)
    , m_form(std::move(form))
    , m_cashBoxOn(cashBoxOn)
{
    const returns::InvoiceSummary& s = m_form.summary;
    InvoiceReturnSide side;
    side.objectName = QStringLiteral("invoiceReturnDialog");
    side.date = &m_form.date;
    side.saving = &m_form.saving;
    side.note = &m_form.note;
    side.switchOn = &m_form.deduct;
    side.switchTapped = [this](bool) { returns::flipDeduct(m_form); };
    side.switchText = S::Deductcashier();
    side.switchName = QStringLiteral("deductSwitch");
    side.minimumWidth = 560;
    side.widthShare = 0.38;
    side.total = s.total;
    side.paid = s.paye;
    side.partyText = S::clientnm();
    side.partyName = s.amilname;
    side.partyObject = QStringLiteral("invoiceClient");
    side.restText = S::Thetotalemainderiswiththeclient();
    side.rest = s.rest;
    side.toPartyText = S::Paidfromtheinvoice() + QStringLiteral(" (يضاف لرصيد العميل) ");
    side.toPartyObject = QStringLiteral("toClient");
    side.toParty = s.refund();
    side.toPartyShown = [this] { return !m_form.deduct; };
    start(side);
}

void InvoiceReturnDialog::save()
{
    if (const auto done = postOnce<returns::ReturnPosted>(
            "invoice return:", [this] { return returns::returnInvoice(m_db, returns::inputOf(m_form, m_cashBoxOn)); }))
        Q_EMIT posted(*done);
}
