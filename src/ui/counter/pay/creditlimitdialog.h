#pragma once

#include <QDialog>

// The refusal of a credit sale that would take the client over its credit
// ceiling: a title, the reason and one red button, the only way out.
class CreditLimitDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreditLimitDialog(QWidget* parent);

    // Neither Escape nor the window's close button leave it.
    void reject() override {}

Q_SIGNALS:
    void exitPressed();
};
