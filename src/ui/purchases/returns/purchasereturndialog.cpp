#include "ui/purchases/returns/purchasereturndialog.h"

#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

PurchaseReturnDialog::PurchaseReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, Form form,
                                           bool cashBoxOn)
    : InvoiceReturnFace(context, reader)
    , m_db(db)
    , m_form(std::move(form))
    , m_cashBoxOn(cashBoxOn)
{
    const purchases::PurchaseSummary& s = m_form.summary;
    InvoiceReturnSide side;
    side.objectName = QStringLiteral("purchaseReturnDialog");
    side.escapeKeepsOpen = true;
    side.date = &m_form.date;
    side.saving = &m_form.saving;
    side.note = &m_form.note;
    side.switchOn = &m_form.toCashBox;
    side.switchText = S::Addingamountashbox();
    side.switchName = QStringLiteral("toCashBoxSwitch");
    // Nothing can come back into a cash box the purchases do not keep.
    side.switchEnabled = purchases::choiceOpen(cashBoxOn);
    side.minimumWidth = 660;
    side.widthShare = 0.45;
    side.total = s.total;
    side.paid = s.paye;
    side.partyText = S::Supnm();
    side.partyName = s.amilname;
    side.partyObject = QStringLiteral("invoiceSupplier");
    side.restText = S::Totalremainingsupplier();
    side.rest = s.rest;
    // The catalogue's text ends in a space: kept before the line break, a
    // wrapped right-to-left label draws it at the line's start and pushes
    // the first letter out of its box.
    side.toPartyText =
        S::Paidfromtheinvoice().trimmed() + QStringLiteral("\n(") + S::Addedbalancesupplier() + QStringLiteral(")");
    side.toPartyObject = QStringLiteral("toSupplier");
    side.toParty = s.paye;
    // The supplier's account takes the money only when there is a supplier.
    side.toPartyShown = [this] { return !m_form.toCashBox && m_form.summary.amilid != 0; };
    side.focusOnNote = true;
    start(side);
}

void PurchaseReturnDialog::save()
{
    if (const auto done = postOnce<purchases::PurchaseReturnPosted>("purchase return:", [this] {
            return purchases::returnPurchaseInvoice(
                m_db, {m_form.summary.factbId, m_form.toCashBox, m_cashBoxOn, m_form.date, m_form.note});
        }))
        Q_EMIT posted(*done);
}
