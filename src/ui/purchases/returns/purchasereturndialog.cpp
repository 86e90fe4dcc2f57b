#include "ui/purchases/returns/purchasereturndialog.h"

#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

namespace {

InvoiceReturnSide supplierSide(const PurchaseReturnDialog::Form& form, bool cashBoxOn)
{
    const purchases::PurchaseSummary& s = form.summary;
    InvoiceReturnSide side;
    side.objectName = QStringLiteral("purchaseReturnDialog");
    side.minimumWidth = 660;
    side.widthShare = 0.45;
    side.total = s.total;
    side.paid = s.paye;
    side.switchText = S::Addingamountashbox();
    side.switchName = QStringLiteral("toCashBoxSwitch");
    // Nothing can come back into a cash box the purchases do not keep.
    side.switchEnabled = purchases::choiceOpen(cashBoxOn);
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
    side.focusOnNote = true;
    side.escapeKeepsOpen = true;
    return side;
}

} // namespace

PurchaseReturnDialog::PurchaseReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, Form form,
                                           bool cashBoxOn)
    : InvoiceReturnFace(context, reader, supplierSide(form, cashBoxOn))
    , m_db(db)
    , m_form(std::move(form))
    , m_cashBoxOn(cashBoxOn)
{
    start();
}

void PurchaseReturnDialog::save()
{
    if (const auto done = postOnce<purchases::PurchaseReturnPosted>(m_form.saving, "purchase return:", [this] {
            return purchases::returnPurchaseInvoice(
                m_db, {m_form.summary.factbId, m_form.toCashBox, m_cashBoxOn, m_form.date, m_form.note});
        }))
        Q_EMIT posted(*done);
}
