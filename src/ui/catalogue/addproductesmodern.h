#pragma once

#include "ui/catalogue/productformpage.h"

// The screen on which a new product is created: its row, its main barcode
// and its opening stock land in one unit of work, then its picture is
// written; the form then clears itself for the next product and stays open.
class AddProductesModern : public ProductFormPage {
    Q_OBJECT
public:
    explicit AddProductesModern(QWidget* parent = nullptr);

protected:
    void save() override;
};
