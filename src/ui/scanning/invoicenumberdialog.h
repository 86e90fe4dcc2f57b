#pragma once

#include "domain/counter/shopstate.h"
#include "domain/counter/typednumber.h"
#include "ui/widgets/overlaydialog.h"

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;

// The small dialog in which the counter asks for the number of a saved
// invoice or quote (edit an invoice, reprint, import a quote): a green
// title, a caption, one number field with the focus, save and Cancel. The
// field pauses the counter's barcode reader while it has the focus, so
// that an invoice barcode scanned into it reaches the field. The field's
// text is kept in the counter's number field as it changes, and the dialog
// keeps the last whole number it held; its owner acts on the signals and
// closes it.
class InvoiceNumberDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Look {
        QString title;
        QString caption{};
        QString saveText;
        QString titleColor = QStringLiteral("#2e7d32");
        bool barcodePicture = true;    // the barcode picture beside the caption
        bool digitsOnly = false;       // the field takes the digits 0 to 9 only
        bool closesOnOutsideTap = true;
        // The content's share of the window.
        double widthShare = 0.20;
        double heightShare = 0.15;
    };

    // `numberField`: the counter's number field, emptied now.
    InvoiceNumberDialog(QWidget* context, BarcodeScannerService* reader, counter::TextField& numberField,
                        const Look& look);

    BarcodeAwareTextField* field() const { return m_field; }
    // Runs `act` with the number asked for: Enter with the whole number
    // the text reads (nothing when it reads none), save with the last
    // whole number the field held.
    void actOnNumber(std::function<void(qint64)> act);
    // 0 until the field has held a whole number, then the last one it held.
    qint64 typedNumber() const { return m_number.value; }

Q_SIGNALS:
    void submitted(const QString& text); // Enter in the field
    void savePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    BarcodeAwareTextField* m_field = nullptr;
    counter::TypedNumber m_number;
    bool m_closesOnOutsideTap = true;
};
