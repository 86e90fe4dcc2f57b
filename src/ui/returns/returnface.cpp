/*
 * Builds the controls the return dialogs share and ties them to the side's form. A dialog calls
 * hold() first, then the add methods, and showFoot() only once switch, date button and footer
 * exist, since it uses them all. Edits go through the form's pointers into the side's own data,
 * and showState() then shows the result.
 */
#include "ui/returns/returnface.h"

#include "ui/returns/returnlook.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"

#include <QPushButton>

ReturnFace::ReturnFace(QWidget* context, BarcodeScannerService* reader)
    : OverlayDialog(context, 60)
    , m_context(context)
    , m_reader(reader)
{
}

void ReturnFace::hold(const ReturnSide& form)
{
    // Only the address is kept, so the form must outlive the dialog; the handlers below read it
    // again at each event.
    m_form = &form;
    setObjectName(form.objectName);
    if (form.escapeKeepsOpen)
        keepOpenOutside();
}

QPushButton* ReturnFace::addDate(bool cancelKeeps)
{
    m_date = returnlook::dateButton(panel(), [this, cancelKeeps] {
        returnlook::pickDate(this, *m_form->date, [this] { showState(); }, cancelKeeps);
    });
    return m_date;
}

BarcodeAwareTextField* ReturnFace::addNote()
{
    m_note = returnlook::noteField(panel(), m_reader, [this](const QString& text) { *m_form->note = text; });
    return m_note;
}

CustomSwitch* ReturnFace::addSwitch(bool tapHidesError)
{
    m_switch = new CustomSwitch(*m_form->switchOn, [this, tapHidesError](bool on) {
        // With switchTapped set, the side decides whether switchOn changes; showFoot() shows
        // whatever the form then holds.
        if (m_form->switchTapped)
            m_form->switchTapped(on);
        else
            *m_form->switchOn = on;
        if (tapHidesError)
            m_error->hide();
        showState();
    }, panel());
    m_switch->setObjectName(m_form->switchName);
    return m_switch;
}

void ReturnFace::addFooter(QVBoxLayout* column, const QString& saveText)
{
    const returnlook::Footer footer =
        returnlook::addFooter(column, panel(), saveText, QStringLiteral("returnSave"), QColor(0x2e, 0x7d, 0x32));
    m_error = footer.error;
    m_save = footer.action;
    m_cancel = footer.cancel;
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, &ReturnFace::reject);
}

void ReturnFace::showFoot()
{
    m_switch->setValue(*m_form->switchOn);
    m_date->setText(*m_form->date);
    m_save->setEnabled(!*m_form->saving);
    m_cancel->setEnabled(!*m_form->saving);
}

void ReturnFace::reject()
{
    // While a posting runs, Cancel and Escape do nothing. A posted return still closes with saving
    // left set, because postOnce ends in accept().
    if (*m_form->saving)
        return;
    OverlayDialog::reject();
}

void ReturnFace::mousePressEvent(QMouseEvent* event)
{
    // Only its buttons close it.
    QDialog::mousePressEvent(event);
}
