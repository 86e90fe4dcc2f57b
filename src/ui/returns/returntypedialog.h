#pragma once

#include "ui/widgets/overlaydialog.h"

// The first question of a return started without an invoice number: return
// a whole invoice, or loose products at the counter. A tap outside closes it
// without a choice.
class ReturnTypeDialog : public OverlayDialog {
    Q_OBJECT
public:
    explicit ReturnTypeDialog(QWidget* context);

Q_SIGNALS:
    void invoiceChosen();
    void productsChosen();
};
