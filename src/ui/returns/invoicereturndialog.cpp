#include "ui/returns/invoicereturndialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/calendardialog.h"
#include "ui/shared/customswitch.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using returnlook::label;
using returnlook::value;
constexpr int labelSize = 20;
constexpr int smallLabelSize = 16;

} // namespace

InvoiceReturnDialog::InvoiceReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader,
                                         returns::InvoiceReturnForm form, bool cashBoxOn)
    : OverlayDialog(context, 60)
    , m_db(db)
    , m_form(std::move(form))
    , m_cashBoxOn(cashBoxOn)
{
    setObjectName(QStringLiteral("invoiceReturnDialog"));
    returnlook::Rows rows(panel(), returnlook::windowOf(context), 560, 0.38);
    const int valueWidth = rows.valueWidth;
    const returns::InvoiceSummary& s = m_form.summary;
    rows.add(label(S::Totalinvoice(), labelSize, panel()),
        value(QStringLiteral("invoiceTotal"), money::decimalText(s.total), valueWidth, panel()));
    rows.add(label(S::Paidfromtheinvoice(), labelSize, panel()),
        value(QStringLiteral("invoicePaid"), money::decimalText(s.paye), valueWidth, panel()));
    m_deduct = new CustomSwitch(m_form.deduct, [this](bool) {
        returns::flipDeduct(m_form);
        showState();
    }, panel());
    m_deduct->setObjectName(QStringLiteral("deductSwitch"));
    rows.add(label(S::Deductcashier(), labelSize, panel()), m_deduct);
    rows.add(label(S::clientnm(), labelSize, panel()), value(QStringLiteral("invoiceClient"), s.amilname, valueWidth, panel()));
    rows.add(label(S::Thetotalemainderiswiththeclient(), labelSize, panel()),
        value(QStringLiteral("invoiceRest"), money::decimalText(s.rest), valueWidth, panel()));
    m_toClientLabel = label(S::Paidfromtheinvoice() + QStringLiteral(" (يضاف لرصيد العميل) "), smallLabelSize, panel());
    m_toClient = value(QStringLiteral("toClient"), money::decimalText(s.refund()), valueWidth, panel());
    rows.add(m_toClientLabel, m_toClient);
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
    connect(m_save, &QPushButton::clicked, this, &InvoiceReturnDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &InvoiceReturnDialog::reject);

    showState();
    m_save->setFocus();
}

void InvoiceReturnDialog::showState()
{
    m_deduct->setValue(m_form.deduct);
    m_toClientLabel->setVisible(!m_form.deduct);
    m_toClient->setVisible(!m_form.deduct);
    m_date->setText(m_form.date);
    m_save->setEnabled(!m_form.saving);
    m_cancel->setEnabled(!m_form.saving);
}

void InvoiceReturnDialog::pickDate()
{
    returnlook::pickDate(this, m_form.date, [this] { showState(); });
}

void InvoiceReturnDialog::save()
{
    const auto done = returnlook::postOnce<returns::ReturnPosted>(
        m_form.saving, this, m_error, [this](bool) { showState(); }, "invoice return:",
        [this] { return returns::returnInvoice(m_db, returns::inputOf(m_form, m_cashBoxOn)); });
    if (!done)
        return;
    accept();
    Q_EMIT posted(*done);
}

void InvoiceReturnDialog::reject()
{
    if (m_form.saving)
        return;
    OverlayDialog::reject();
}

void InvoiceReturnDialog::mousePressEvent(QMouseEvent* event)
{
    // Only its buttons close it.
    QDialog::mousePressEvent(event);
}
