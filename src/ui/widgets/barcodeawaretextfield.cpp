/*
 * A line edit that stops the barcode reader while it has the focus and restarts it afterwards;
 * without a reader it works as a plain field.
 */
#include "ui/widgets/barcodeawaretextfield.h"

BarcodeAwareTextField::BarcodeAwareTextField(BarcodeScannerService* reader, QWidget* parent)
    : QLineEdit(parent)
    , m_reader(reader)
{
}

void BarcodeAwareTextField::focusInEvent(QFocusEvent* event)
{
    if (m_reader)
        m_reader->stopListening();
    QLineEdit::focusInEvent(event);
}

void BarcodeAwareTextField::focusOutEvent(QFocusEvent* event)
{
    if (m_reader)
        m_reader->startListening();
    QLineEdit::focusOutEvent(event);
}

void BarcodeAwareTextField::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so its own release handling can't undo the selection.
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectAllOnTap)
        barcodescanner::feildsellectall(this);
}

namespace barcodescanner {

void feildsellectall(QLineEdit* field)
{
    if (field)
        field->selectAll();
}

} // namespace barcodescanner
