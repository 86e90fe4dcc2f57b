#pragma once

#include <QDialog>

// The confirmation after a return was posted: the invoice returned, and
// whether the amount left the cashier (with the amount) or went onto the
// client's balance. Only its one button closes it.
class ReturnDoneDialog : public QDialog {
    Q_OBJECT
public:
    // `secondLine` is the second text as the posting decides it.
    ReturnDoneDialog(QWidget* context, const QString& secondLine);

    // Neither Escape nor a tap outside close it.
    void reject() override {}

    // Opens the confirmation over `context` and returns at once.
    static ReturnDoneDialog* show(QWidget* context, const QString& secondLine);
};
