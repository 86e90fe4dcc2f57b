#pragma once

#include "ui/widgets/overlaydialog.h"

#include "data/row.h"

class LabelledField;

// The dialog a tap on a row of the product list opens: it sets the
// product's sale price and adds a quantity (negative takes away) to the
// stock held at the moment of the save, journalled as a manual change. Its
// save needs the product-editing permission; a field that holds no number
// says so under it and nothing is written. Accepted once written.
class QuickPriceDialog : public OverlayDialog {
    Q_OBJECT
public:
    QuickPriceDialog(QWidget* context, const Row& product);

    void save();

    LabelledField* priceField() const { return m_price; }
    LabelledField* quantityField() const { return m_quantity; }

private:
    qint64 m_productId = 0;
    LabelledField* m_price = nullptr;
    LabelledField* m_quantity = nullptr;
};
