#include "ui/returns/invoicereturndialog.h"

#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

namespace {

InvoiceReturnSide clientSide(const returns::InvoiceReturnForm& form)
{
    const returns::InvoiceSummary& s = form.summary;
    InvoiceReturnSide side;
    side.objectName = QStringLiteral("invoiceReturnDialog");
    side.minimumWidth = 560;
    side.widthShare = 0.38;
    side.total = s.total;
    side.paid = s.paye;
    side.switchText = S::Deductcashier();
    side.switchName = QStringLiteral("deductSwitch");
    side.partyText = S::clientnm();
    side.partyName = s.amilname;
    side.partyObject = QStringLiteral("invoiceClient");
    side.restText = S::Thetotalemainderiswiththeclient();
    side.rest = s.rest;
    side.toPartyText = S::Paidfromtheinvoice() + QStringLiteral(" (يضاف لرصيد العميل) ");
    side.toPartyObject = QStringLiteral("toClient");
    side.toParty = s.refund();
    return side;
}

} // namespace

InvoiceReturnDialog::InvoiceReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader,
                                         returns::InvoiceReturnForm form, bool cashBoxOn)
    : InvoiceReturnFace(context, reader, clientSide(form))
    , m_db(db)
    , m_form(std::move(form))
    , m_cashBoxOn(cashBoxOn)
{
    start();
}

void InvoiceReturnDialog::save()
{
    if (const auto done = postOnce<returns::ReturnPosted>(m_form.saving, "invoice return:", [this] {
            return returns::returnInvoice(m_db, returns::inputOf(m_form, m_cashBoxOn));
        }))
        Q_EMIT posted(*done);
}
