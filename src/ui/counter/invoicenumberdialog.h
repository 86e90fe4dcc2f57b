#pragma once

#include "ui/counter/overlaydialog.h"

class BarcodeAwareTextField;
class BarcodeScannerService;

// The small dialog in which the counter asks for the number of a saved
// invoice or quote (edit an invoice, reprint, import a quote): a green
// title, a caption, one number field with the focus, save and Cancel. The
// field pauses the counter's barcode reader while it has the focus, so
// that an invoice barcode scanned into it reaches the field. The dialog
// only reports; its owner reads the numbers and closes it.
class InvoiceNumberDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Look {
        QString title;
        QString caption;
        QString saveText;
        bool barcodePicture = true;    // the barcode picture beside the caption
        bool digitsOnly = false;       // the field takes the digits 0 to 9 only
        bool closesOnOutsideTap = true;
        // The content's share of the window.
        double widthShare = 0.20;
        double heightShare = 0.15;
    };

    InvoiceNumberDialog(QWidget* context, BarcodeScannerService* reader, const Look& look);

    BarcodeAwareTextField* field() const { return m_field; }

Q_SIGNALS:
    void edited(const QString& text);    // each change of the field's text
    void submitted(const QString& text); // Enter in the field
    void savePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    BarcodeAwareTextField* m_field = nullptr;
    bool m_closesOnOutsideTap = true;
};
