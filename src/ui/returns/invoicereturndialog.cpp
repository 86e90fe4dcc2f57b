/*
 * Describes the return of a whole sales invoice to InvoiceReturnFace, which builds the dialog from
 * it and runs it. The callbacks read m_form when they are called, so Save posts the form as it
 * stands then, and a posted return leaves through the posted signal.
 */
#include "ui/returns/invoicereturndialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

InvoiceReturnDialog::InvoiceReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader,
                                         returns::InvoiceReturnForm form, bool cashBoxOn)
    : InvoiceReturnFace(context, reader)
    , m_form(std::move(form))
{
    InvoiceReturnSide side;
    side.objectName = QStringLiteral("invoiceReturnDialog");
    side.bind(m_form.date, m_form.saving, m_form.note, m_form.deduct);
    side.switchTapped = [this](bool) { returns::flipDeduct(m_form); };
    side.switchText = S::Deductcashier();
    side.switchName = QStringLiteral("deductSwitch");
    side.figuresOf(m_form.summary);
    side.partyText = S::clientnm();
    side.partyObject = QStringLiteral("invoiceClient");
    side.restText = S::Thetotalemainderiswiththeclient();
    side.toPartyText = S::Paidfromtheinvoice().trimmed() + QLatin1Char(' ') + S::addedToClientBalance();
    side.toPartyObject = QStringLiteral("toClient");
    side.toParty = m_form.summary.refund();
    side.toPartyShown = [this] { return !m_form.deduct; };
    // Runs long after the constructor has returned: db is held by reference and must outlive the
    // dialog, cashBoxOn is copied. An empty result of postOnce emits nothing.
    side.save = [this, &db, cashBoxOn] {
        if (const auto done = postOnce<returns::ReturnPosted>(
                "invoice return:",
                [&] { return returns::returnInvoice(db, returns::inputOf(m_form, cashBoxOn, pos::decimalplaces)); }))
            Q_EMIT posted(*done);
    };
    start(side);
}
