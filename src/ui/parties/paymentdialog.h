#pragma once

#include "base/texts/s.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/overlaydialog.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BarcodeScannerService;
class CustomSwitch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The dialog in which money is paid to or taken from a party against what
// it owes: the supplier payments of the settlement screen (all open
// invoices, or one) and the counter's settlement of a client's debts. It
// shows what is owed, takes the amount, the payment method, the statement
// and the date, and offers to put an amount above what is owed on the
// party's balance. It decides nothing itself: Payment (or Enter in a field)
// hands the dialog to the caller's `pay`, which checks the entry, says what
// is wrong under a field, or posts and closes the dialog. While a posting
// runs, Payment and Cancel are off, so that one press posts once; a failed
// posting is said in the dialog, which stays open with what was typed.
// Cancel, Escape or a tap outside close it with nothing written.
//
//   PaymentDialog::Setup s;
//   s.title = S::Payfullamountorpart();
//   s.totalCaption = S::totalamount();
//   s.total = debt;  s.totalText = formatdrhm::textformat(places, debt);
//   s.methods = {{S::Cash(), icons::Glyph::Banknote, 1, "cash"}, ...};
//   s.surplus = PaymentDialog::Surplus::Checkbox;  s.surplusCaption = S::Totalremainingsupplier();
//   auto* d = new PaymentDialog(this, s);
//   d->setPay([](PaymentDialog& d) { ... d.posting(post); d.accept() or d.showFailure(...) });
//   d->open();
class PaymentDialog : public OverlayDialog {
    Q_OBJECT
public:
    // One payment method: its chip, and the code the caller stores for it.
    struct Method {
        QString label;
        icons::Glyph glyph = icons::Glyph::Receipt;
        int code = 0;
        QString objectName;
    };

    // The parts of the dialog, laid out in the order the caller lists them.
    enum class Section {
        Header,    // the caller's own part (Setup::header), if any
        Total,     // the caption and what is owed, in red
        Statement, // the statement field, with its error line
        Date,      // the date with its calendar; a tap opens the calendar
        Methods,   // the method chips
        Surplus,   // the offer to put the excess on the balance, while there is one
        Amount,    // the amount field, with its error line
    };

    // How the excess is put on the balance.
    enum class Surplus {
        None,     // never offered
        Checkbox, // a box to tick beside the caption
        Switch,   // a switch, with the excess shown in red beside it
    };

    struct Setup {
        QString title;
        QString totalCaption;
        double total = 0;     // what is owed: an amount above it is an excess
        QString totalText;    // how the dialog shows it
        int places = 2;       // the shop's decimals: the excess is compared at them
        QString statement;    // the statement field's text at opening
        QString statementCaption;
        QString date;         // "yyyy-MM-dd"
        QString dateCaption = S::captionDate();
        QString methodsCaption;
        QList<Method> methods;
        int method = 0;       // the code chosen at opening
        QString amountCaption;
        QString amountText = QStringLiteral("0");
        bool keypad = false;  // a keypad icon in the amount field opens the on-screen keypad
        Surplus surplus = Surplus::None;
        QString surplusCaption;
        QList<Section> order{Section::Total, Section::Statement, Section::Date, Section::Methods, Section::Surplus,
                             Section::Amount};
        QString payText;      // the Payment button
        QString cancelText;
        // A part of the caller's own, shown at Section::Header; the dialog
        // takes it over.
        QWidget* header = nullptr;
        // The barcode reader of the screen under the dialog, paused while
        // one of the dialog's fields has the focus; none for a screen
        // without one.
        BarcodeScannerService* reader = nullptr;
    };

    PaymentDialog(QWidget* context, const Setup& setup);

    // What the dialog holds now.
    QString amountText() const;
    // The last number the amount field read as: an empty text or a lone
    // point leaves it as it was (0 at the start when the text is none).
    double amount() const { return m_amount; }
    QString statement() const;
    QString date() const { return m_date; }
    int method() const { return m_method; }
    // The amount is above what is owed (at the shop's decimals).
    bool excess() const { return m_excess; }
    // The box is ticked or the switch is on.
    bool excessAccepted() const { return m_excessAccepted; }
    double total() const { return m_setup.total; }

    // Run by Payment (and Enter in a field) unless a posting runs.
    void setPay(std::function<void(PaymentDialog&)> pay) { m_pay = std::move(pay); }

    // The caller's verdicts. An empty text hides the line.
    void showAmountError(const QString& text);
    // An amount above 0 as typed that the shop's `places` decimals make 0:
    // the line under the amount says the smallest amount it takes.
    void showAmountBelowPlaces(int places);
    void showStatementError(const QString& text);
    // The line under the statement says what is wrong with it.
    bool statementErrorShown() const;
    void showFailure(const QString& text);
    void setPosting(bool posting);
    // Runs `post` with Payment and Cancel off while it runs; gives what it gives.
    template <typename Post>
    auto posting(Post post)
    {
        setPosting(true);
        auto result = post();
        setPosting(false);
        return result;
    }
    // What is owed, read again (after a refusal that found it changed).
    void setTotal(double total, const QString& text);
    // The text of the remaining figure beside the switch (Surplus::Switch).
    void setRemainingText(const QString& text);

    QLineEdit* amountField() const { return m_amountField; }
    QLineEdit* statementField() const { return m_statement; }
    QPushButton* payButton() const { return m_payButton; }

Q_SIGNALS:
    // After each change of the amount's text, once the dialog has read it.
    void amountEdited();
    void statementEdited();
    void dateChanged(const QString& date);
    void methodChanged(int method);
    // The box was ticked or cleared, the switch turned.
    void excessAcceptedChanged(bool accepted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTotal();
    QWidget* buildStatement();
    QWidget* buildDate();
    QWidget* buildMethods();
    QWidget* buildSurplus();
    QWidget* buildAmount();
    void readAmount();
    void runPay();
    void pickDate();
    void showState();
    void fitHeight();
    void showLine(QLabel* line, const QString& text);

    Setup m_setup;
    double m_amount = 0;
    QString m_date;
    int m_method = 0;
    bool m_excess = false;
    bool m_excessAccepted = false;
    bool m_posting = false;
    std::function<void(PaymentDialog&)> m_pay;

    QLabel* m_totalText = nullptr;
    QLineEdit* m_statement = nullptr;
    QLabel* m_statementError = nullptr;
    QToolButton* m_dateButton = nullptr;
    QList<QToolButton*> m_methods;
    QWidget* m_surplusBox = nullptr;
    QCheckBox* m_tick = nullptr;
    CustomSwitch* m_switch = nullptr;
    QLabel* m_remaining = nullptr;
    QLineEdit* m_amountField = nullptr;
    QLabel* m_amountError = nullptr;
    QLabel* m_failure = nullptr;
    QPushButton* m_payButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QScrollArea* m_scroll = nullptr;
};
