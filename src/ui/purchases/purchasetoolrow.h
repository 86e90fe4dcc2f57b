#pragma once

#include <QWidget>

class AdvancedButton;
class BarcodeAwareTextField;
class BarcodeScannerService;

// The tool row of the purchase screen, in reading order: the suppliers
// button (a long press drops the supplier), the all-products button, the
// product search field taking the width left, and the Pay button (F7).
class PurchaseToolRow : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseToolRow(BarcodeScannerService* reader, QWidget* parent = nullptr);

    BarcodeAwareTextField* searchField() const { return m_search; }
    AdvancedButton* suppliersButton() const { return m_suppliers; }

Q_SIGNALS:
    void suppliersTapped();
    void suppliersLongPressed();
    void allProductsTapped();
    void payTapped();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AdvancedButton* m_suppliers = nullptr;
    AdvancedButton* m_allProducts = nullptr;
    BarcodeAwareTextField* m_search = nullptr;
    AdvancedButton* m_pay = nullptr;
};
