#include "ui/purchases/returns/purchasereturndialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/calendardialog.h"
#include "ui/shared/customswitch.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using returnlook::label;
using returnlook::value;
constexpr int labelSize = 20;
constexpr int smallLabelSize = 16;

} // namespace

PurchaseReturnDialog::PurchaseReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, Form form,
                                           bool cashBoxOn)
    : OverlayDialog(context, 60)
    , m_db(db)
    , m_form(std::move(form))
    , m_cashBoxOn(cashBoxOn)
{
    setObjectName(QStringLiteral("purchaseReturnDialog"));
    keepOpenOutside();
    returnlook::Rows rows(panel(), returnlook::windowOf(context), 660, 0.45);
    const int valueWidth = rows.valueWidth;
    const purchases::PurchaseSummary& s = m_form.summary;
    rows.add(label(S::Totalinvoice(), labelSize, panel()),
        value(QStringLiteral("invoiceTotal"), money::decimalText(s.total), valueWidth, panel()));
    rows.add(label(S::Paidfromtheinvoice(), labelSize, panel()),
        value(QStringLiteral("invoicePaid"), money::decimalText(s.paye), valueWidth, panel()));
    m_toBox = new CustomSwitch(m_form.toCashBox, [this](bool on) {
        m_form.toCashBox = on;
        showState();
    }, panel());
    m_toBox->setObjectName(QStringLiteral("toCashBoxSwitch"));
    // Nothing can come back into a cash box the purchases do not keep.
    m_toBox->setEnabled(purchases::choiceOpen(m_cashBoxOn));
    rows.add(label(S::Addingamountashbox(), labelSize, panel()), m_toBox);
    rows.add(label(S::Supnm(), labelSize, panel()),
        value(QStringLiteral("invoiceSupplier"), s.amilname, valueWidth, panel()));
    rows.add(label(S::Totalremainingsupplier(), labelSize, panel()),
        value(QStringLiteral("invoiceRest"), money::decimalText(s.rest), valueWidth, panel()));
    // The catalogue's text ends in a space: kept before the line break, a
    // wrapped right-to-left label draws it at the line's start and pushes
    // the first letter out of its box.
    m_toSupplierLabel = label(S::Paidfromtheinvoice().trimmed() + QStringLiteral("\n(") + S::Addedbalancesupplier()
                                  + QStringLiteral(")"),
                              smallLabelSize, panel());
    m_toSupplier = value(QStringLiteral("toSupplier"), money::decimalText(s.paye), valueWidth, panel());
    rows.add(m_toSupplierLabel, m_toSupplier);
    m_date = returnlook::dateButton(panel(), [this] { pickDate(); });
    rows.add(label(S::Returndate(), smallLabelSize, panel()), m_date);
    m_note = returnlook::noteField(panel(), reader, [this](const QString& text) { m_form.note = text; });
    m_note->setMinimumWidth(valueWidth + 80);
    rows.addFull(label(S::note(), smallLabelSize, panel()), m_note);
    rows.finish();

    const returnlook::Footer footer =
        returnlook::addFooter(rows.column, panel(), S::save(), QStringLiteral("returnSave"), QColor(0x2e, 0x7d, 0x32));
    m_error = footer.error;
    m_save = footer.action;
    m_cancel = footer.cancel;
    connect(m_save, &QPushButton::clicked, this, &PurchaseReturnDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &PurchaseReturnDialog::reject);

    showState();
    m_note->setFocus();
}

void PurchaseReturnDialog::showState()
{
    m_toBox->setValue(m_form.toCashBox);
    // The supplier's account takes the money only when there is a supplier.
    const bool toSupplier = !m_form.toCashBox && m_form.summary.amilid != 0;
    m_toSupplierLabel->setVisible(toSupplier);
    m_toSupplier->setVisible(toSupplier);
    m_date->setText(m_form.date);
    m_save->setEnabled(!m_form.saving);
    m_cancel->setEnabled(!m_form.saving);
}

void PurchaseReturnDialog::pickDate()
{
    returnlook::pickDate(this, m_form.date, [this] { showState(); });
}

void PurchaseReturnDialog::save()
{
    const auto done = returnlook::postOnce<purchases::PurchaseReturnPosted>(
        m_form.saving, this, m_error, [this](bool) { showState(); }, "purchase return:", [this] {
            return purchases::returnPurchaseInvoice(
                m_db, {m_form.summary.factbId, m_form.toCashBox, m_cashBoxOn, m_form.date, m_form.note});
        });
    if (!done)
        return;
    accept();
    Q_EMIT posted(*done);
}

void PurchaseReturnDialog::reject()
{
    if (m_form.saving)
        return;
    OverlayDialog::reject();
}
