#pragma once

#include "platform/barcode/barcodescannerservice.h"

#include <QLineEdit>
#include <QPointer>

// A text field that pauses the barcode reader while it has the focus, so
// that what is typed, or scanned, into it reaches the field. The reader
// listens again as soon as the field loses the focus. Every text field of a
// screen that owns a reader is one of these: a plain field would lose its
// keys to the reader.
class BarcodeAwareTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit BarcodeAwareTextField(BarcodeScannerService* reader, QWidget* parent = nullptr);

    void setBarcodeReader(BarcodeScannerService* reader) { m_reader = reader; }
    BarcodeScannerService* barcodeReader() const { return m_reader; }

    // A number field selects its whole text when tapped, so that typing
    // replaces the value.
    void setSelectAllOnTap(bool on) { m_selectAllOnTap = on; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<BarcodeScannerService> m_reader;
    bool m_selectAllOnTap = false;
};

namespace barcodescanner {

// Selects the whole text of a field, so that the first key typed replaces
// the old value.
void feildsellectall(QLineEdit* field);

} // namespace barcodescanner
