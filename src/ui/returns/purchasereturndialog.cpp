#include "ui/returns/purchasereturndialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

PurchaseReturnDialog::PurchaseReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, Form form,
                                           bool cashBoxOn)
    : InvoiceReturnFace(context, reader)
    , m_form(std::move(form))
{
    InvoiceReturnSide side;
    side.objectName = QStringLiteral("purchaseReturnDialog");
    side.escapeKeepsOpen = true;
    side.bind(m_form.date, m_form.saving, m_form.note, m_form.toCashBox);
    side.switchText = S::Addingamountashbox();
    side.switchName = QStringLiteral("toCashBoxSwitch");
    // Nothing can come back into a cash box the purchases do not keep.
    side.switchEnabled = purchases::choiceOpen(cashBoxOn);
    side.minimumWidth = 660;
    side.widthShare = 0.45;
    side.figuresOf(m_form.summary);
    side.partyText = S::Supnm();
    side.partyObject = QStringLiteral("invoiceSupplier");
    side.restText = S::Totalremainingsupplier();
    // The catalogue's text ends in a space: kept before the line break, a
    // wrapped right-to-left label draws it at the line's start and pushes
    // the first letter out of its box.
    side.toPartyText =
        S::Paidfromtheinvoice().trimmed() + QStringLiteral("\n(") + S::Addedbalancesupplier() + QStringLiteral(")");
    side.toPartyObject = QStringLiteral("toSupplier");
    side.toParty = m_form.summary.paye;
    // The supplier's account takes the money only when there is a supplier.
    side.toPartyShown = [this] { return !m_form.toCashBox && m_form.summary.amilid != 0; };
    side.focusOnNote = true;
    side.save = [this, &db, cashBoxOn] {
        if (const auto done = postOnce<purchases::PurchaseReturnPosted>("purchase return:", [&] {
                return purchases::returnPurchaseInvoice(
                    db, {m_form.summary.factbId, m_form.toCashBox, cashBoxOn, m_form.date, m_form.note, pos::decimalplaces});
            }))
            Q_EMIT posted(*done);
    };
    start(side);
}
