#pragma once

#include "data/row.h"
#include "data/sqldb.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The damaged-products write-off: the product found by a piece of its name
// and picked from the suggestions under the field, its stock, the quantity
// and the reason, and the button that takes the quantity out of stock.
class exproduct : public QWidget {
    Q_OBJECT
public:
    explicit exproduct(QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* quantityField() const { return m_quantity; }
    QLineEdit* reasonField() const { return m_reason; }
    QListWidget* suggestions() const { return m_panel; }
    QLabel* stockLabel() const { return m_stock; }
    QPushButton* writeOffButton() const { return m_button; }
    qint64 pickedProduct() const { return m_picked; }

    void pick(int suggestion);
    void writeOff();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void search(const QString& text);
    void forgetPick();
    void reset();
    void placePanel();

    SqlDb m_db;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_reason = nullptr;
    QLabel* m_stock = nullptr;
    QPushButton* m_button = nullptr;
    QListWidget* m_panel = nullptr;
    Rows m_rows;
    qint64 m_picked = 0;
    double m_pickedStock = 0;
};
