#pragma once

#include <QDialog>

namespace sales {
struct CeilingFigures;
}

// The refusal of a credit sale that would take the client over its credit
// ceiling: a title, the reason, the client's debt, the ceiling and what the
// sale would make of the debt, and one red button, the only way out, back
// to the Pay dialog.
class CreditLimitDialog : public QDialog {
    Q_OBJECT
public:
    // `figures` at the shop's `places`; none shows the reason alone.
    CreditLimitDialog(QWidget* parent, const sales::CeilingFigures* figures, int places);

    // Neither Escape nor the window's close button leave it.
    void reject() override {}

Q_SIGNALS:
    void backPressed();
};
