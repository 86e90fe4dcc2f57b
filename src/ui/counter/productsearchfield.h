#pragma once

#include "ui/widgets/barcodeawaretextfield.h"

// The counter's product search field. Typing searches the product names;
// Up and Down move through the drop-down of what was found while the
// keyboard stays in the field, so that Enter adds the row moved to, or,
// with no row chosen, reads the text as a product code. Escape closes the
// drop-down.
class ProductSearchField : public BarcodeAwareTextField {
    Q_OBJECT
public:
    explicit ProductSearchField(BarcodeScannerService* reader, QWidget* parent = nullptr);

Q_SIGNALS:
    void moveInResults(int step);
    void closeResults();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
