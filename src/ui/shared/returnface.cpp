/*
 * Builds the parts that return dialogs share and ties them to the date(), saving(), save() and
 * showState() that a subclass supplies. addDate() and addFooter() fill the pointers that
 * showFoot() writes through, so both must run before the first showFoot().
 */
#include "ui/shared/returnface.h"

#include "ui/returns/returnlook.h"
#include "ui/shared/barcodeawaretextfield.h"

#include <QPushButton>

ReturnFace::ReturnFace(QWidget* context, BarcodeScannerService* reader, const QString& objectName,
                       bool escapeKeepsOpen)
    : OverlayDialog(context, 60)
    , m_context(context)
    , m_reader(reader)
{
    setObjectName(objectName);
    if (escapeKeepsOpen)
        keepOpenOutside();
}

QPushButton* ReturnFace::addDate(bool cancelKeeps)
{
    m_date = returnlook::dateButton(panel(), [this, cancelKeeps] {
        // date() is called on the press, not when the button is built, so the calendar gets the
        // form's date of that moment.
        returnlook::pickDate(this, date(), [this] { showState(); }, cancelKeeps);
    });
    return m_date;
}

BarcodeAwareTextField* ReturnFace::addNote(std::function<void(const QString&)> edited)
{
    m_note = returnlook::noteField(panel(), m_reader, std::move(edited));
    return m_note;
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
    m_date->setText(date());
    m_save->setEnabled(!saving());
    m_cancel->setEnabled(!saving());
}

void ReturnFace::reject()
{
    // A rejection during a posting is dropped, since postOnce() still works with this dialog and
    // its m_error label.
    if (saving())
        return;
    OverlayDialog::reject();
}

void ReturnFace::mousePressEvent(QMouseEvent* event)
{
    // Only its buttons close it.
    QDialog::mousePressEvent(event);
}
