#pragma once

#include "domain/suppliers/supplieroperation.h"

#include <QWidget>

class CustomSwitch;
class QLabel;
class QPushButton;

// The head of the balance operation dialog: the supplier's name, the two
// kinds "له" (green) and "عليه" (red), the chosen one filled in its colour,
// and, while cash is the method, the cash-box switch with the label of the
// kind ("إضافة للصندوق" or "خصم من الصندوق"). The switch is on at every
// opening.
class OperationHeader : public QWidget {
    Q_OBJECT
public:
    OperationHeader(const QString& supplierName, suppliers::OperationKind kind, bool cashChosen,
                    QWidget* parent = nullptr);

    suppliers::OperationKind kind() const { return m_kind; }
    bool boxSwitch() const { return m_boxSwitch; }
    void setCashChosen(bool cash);

Q_SIGNALS:
    void kindChanged(suppliers::OperationKind kind);

private:
    void choose(suppliers::OperationKind kind);
    void showState();

    suppliers::OperationKind m_kind;
    bool m_boxSwitch = true;
    bool m_cash = true;
    QPushButton* m_credit = nullptr;
    QPushButton* m_debit = nullptr;
    QWidget* m_switchLine = nullptr;
    QLabel* m_switchText = nullptr;
    CustomSwitch* m_switch = nullptr;
};
