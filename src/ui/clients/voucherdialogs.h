#pragma once

#include "ui/counter/overlaydialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The small dialogs around a client voucher's printing.

// The choice of paper for a voucher: its text, then "80/50 طباعة سند قياس",
// "A4 طباعة سند قياس" and Exit. Closes with the choice as its result; a tap
// outside or Escape counts as Exit.
class VoucherPaperDialog : public OverlayDialog {
    Q_OBJECT
public:
    enum Choice { Exit = 0, Roll80 = 1, A4 = 2 };

    VoucherPaperDialog(QWidget* context, const QString& text);

    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text = nullptr;
};

// A message with one button that closes it: the not-found notice of a reprint.
class VoucherMessageDialog : public OverlayDialog {
    Q_OBJECT
public:
    VoucherMessageDialog(QWidget* context, const QString& text, const QString& buttonText);

    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text = nullptr;
};

// The number of a voucher to reprint: a title, the caption "رقم السند", the
// number field (with the focus), Save and Cancel. Each edit that reads as a
// whole number keeps it (0 at first); Enter keeps the field's number and
// looks it up at once (a text that is no whole number does nothing), Save
// looks up the number kept. `lookUp` says whether the number was found:
// then the dialog closes, else it stays open for another try.
class VoucherNumberDialog : public OverlayDialog {
    Q_OBJECT
public:
    VoucherNumberDialog(QWidget* context, const QString& title, std::function<bool(qint64)> lookUp);

    QLineEdit* field() const { return m_field; }
    qint64 number() const { return m_number; }

private:
    void lookUpNumber();

    QLineEdit* m_field = nullptr;
    qint64 m_number = 0;
    std::function<bool(qint64)> m_lookUp;
};
