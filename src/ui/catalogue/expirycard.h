#pragma once

#include <QFrame>

class QLabel;
struct ProductFormState;

// The expiry card of the product forms: a calendar sign, the label of the
// expiry date and the date shown. A tap opens the date dialog: a day chosen
// becomes the expiry at once, save and the cross close it, Cancel puts back
// the expiry held before the dialog opened, and "no expiry" takes it away.
class ExpiryCard : public QFrame {
    Q_OBJECT
public:
    ExpiryCard(ProductFormState& state, QWidget* parent);

    void openDialog();
    void showState();

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ProductFormState& m_state;
    QLabel* m_heading = nullptr;
    QLabel* m_date = nullptr;
};
