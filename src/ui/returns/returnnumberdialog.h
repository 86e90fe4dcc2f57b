#pragma once

#include "ui/counter/overlaydialog.h"

class BarcodeAwareTextField;
class BarcodeScannerService;

// The small dialog in which a return asks for the number of an invoice: a
// title, the caption with the barcode picture, one number field with the
// focus that keeps only the digits 0 to 9 (anything else typed or pasted is
// dropped), save and Cancel. The field pauses the barcode reader while it
// has the focus, so that an invoice barcode scanned into it lands there and
// its closing Enter submits it. A tap outside closes it. The dialog only
// reports; its owner reads the number and closes it.
class ReturnNumberDialog : public OverlayDialog {
    Q_OBJECT
public:
    ReturnNumberDialog(QWidget* context, BarcodeScannerService* reader, const QString& title, double widthShare,
                       double heightShare);

    BarcodeAwareTextField* field() const { return m_field; }
    QString number() const;

Q_SIGNALS:
    // Save, or Enter in the field.
    void submitted();

private:
    BarcodeAwareTextField* m_field = nullptr;
};
