#pragma once

#include <QWidget>

class AdvancedButton;
class BarcodeScannerService;
class ProductSearchField;

// The tool row of the counter, in reading order: the add-product button,
// the customers button (a long press drops the client), the all-products
// button, the product search field taking the width left, the parked-carts
// button (F6) showing the slot in use, and the Pay button (F7).
class CounterToolRow : public QWidget {
    Q_OBJECT
public:
    explicit CounterToolRow(BarcodeScannerService* reader, QWidget* parent = nullptr);

    ProductSearchField* searchField() const { return m_search; }
    AdvancedButton* customersButton() const { return m_customers; }

    // The picture of the parked-carts button: "img/1.png" to "img/3.png"
    // for those slots, "img/4.png" for any other.
    void showSlot(int slot);
    static QString slotPicture(int slot);

Q_SIGNALS:
    void addProductTapped();
    void customersTapped();
    void customersLongPressed();
    void allProductsTapped();
    // 6 or 7.
    void functionKeyTapped(int number);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AdvancedButton* m_addProduct = nullptr;
    AdvancedButton* m_customers = nullptr;
    AdvancedButton* m_allProducts = nullptr;
    ProductSearchField* m_search = nullptr;
    AdvancedButton* m_baskets = nullptr;
    AdvancedButton* m_pay = nullptr;
};
