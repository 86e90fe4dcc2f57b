#pragma once

#include "ui/catalogue/productformpage.h"

#include <QDate>

// The screen on which one stored product is changed: the add form filled
// with the product. Its save writes the row, a new main barcode and the
// stock change with its journal in one unit of work, then the picture, and
// closes the screen.
class Moderneditproducts : public ProductFormPage {
    Q_OBJECT
public:
    explicit Moderneditproducts(qint64 productId, QWidget* parent = nullptr);

    qint64 productId() const { return state().productId; }

protected:
    void save() override;

private:
    void load();

    bool m_found = false;
    double m_openingQuantity = 0;
    QDate m_journalDay;
};
