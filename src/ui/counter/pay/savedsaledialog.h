#pragma once

#include <QDialog>

class BarcodeScannerService;
class QLabel;
class QPushButton;

// The dialog that confirms a saved invoice ("#" and its number) or a saved
// price quote, and offers to print it or to leave; what its two buttons do
// is the caller's. The invoice's dialog lets the cashier go on at once:
// Escape and Enter press Exit, and a code scanned presses Exit and goes to
// the counter's reader, into the next cart.
class SavedSaleDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind {
        Invoice,
        Quote,
    };
    SavedSaleDialog(Kind kind, qint64 number, QWidget* parent, BarcodeScannerService* reader = nullptr);

    Kind kind() const { return m_kind; }
    qint64 number() const { return m_number; }

    // The window's close button does not leave it.
    void reject() override {}

Q_SIGNALS:
    void printPressed();
    void exitPressed();

private:
    Kind m_kind;
    qint64 m_number = 0;
};
