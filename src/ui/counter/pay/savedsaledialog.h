#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The dialog that confirms a saved invoice ("#" and its number) or a saved
// price quote, and offers to print it or to leave. Only its two buttons
// close it; what they do is the caller's.
class SavedSaleDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind {
        Invoice,
        Quote,
    };
    SavedSaleDialog(Kind kind, qint64 number, QWidget* parent);

    Kind kind() const { return m_kind; }
    qint64 number() const { return m_number; }

    // Neither Escape nor the window's close button leave it.
    void reject() override {}

Q_SIGNALS:
    void printPressed();
    void exitPressed();

private:
    Kind m_kind;
    qint64 m_number = 0;
};
