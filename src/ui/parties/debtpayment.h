#pragma once

#include "base/result.h"
#include "base/texts/livetext.h"
#include "base/texts/s.h"
#include "data/row.h"
#include "ui/widgets/overlaydialog.h"

#include <QSize>
#include <QString>

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class PaymentDialog;
class QLabel;
class QListWidget;
class QPushButton;

// Paying a party's debt from a screen that sells or buys: the client's
// debts taken at the sales counter, the supplier paid from the purchase
// screen. Both run the same two steps, which know nothing of the kind of
// party beyond what the caller hands them:
// - the picker: a search field, the suggestions, and for the party picked
//   its balance with Payment when there is something to pay (balance below
//   0) and Cancel;
// - the payment form (PaymentDialog): what is owed, the method (cash, card,
//   cheque), the amount with the on-screen keypad, the offer to put an
//   excess on the balance when the shop allows it, the statement and the
//   date. Payment checks the form (parties::checkDebtPayment), then hands it
//   to the caller's posting; a failed posting is said in the form, which
//   stays open with what was typed.
namespace debtpayment {

// The text under the amount while an excess is not let through (and, for
// the supplier payment, for an amount of 0).
inline constexpr texts::LiveText<&S::partyExcess> excessText{};

// How a balance shows: its caption and whether it is drawn in red.
struct BalanceLook {
    QString caption;
    bool red = false;
};

// What the picker needs of the kind of party.
struct PartyKind {
    QString title;       // the picker's title
    QString searchLabel; // the search field's label
    QString searchHint;  // its hint
    // The rows whose name contains the text (none for an empty text), with
    // the columns named below.
    std::function<Result<Rows>(const QString& text)> search;
    QString idColumn;
    QString nameColumn;
    QString phoneColumn;
    // The balance of the party picked, as the picker shows it; below 0 there
    // is something to pay, and what is owed is minus the balance.
    std::function<double(qint64 id)> balance;
    // The caption and colour of a balance; the figure is shown without sign.
    std::function<BalanceLook(double balance)> look;
    // Each change of the search text, and the name of a party picked: the
    // caller's own field for the party's name follows them.
    std::function<void(const QString& text)> textChanged;
};

// The picker. Payment closes it and emits payRequested.
class PartyPickerDialog : public OverlayDialog {
    Q_OBJECT
public:
    PartyPickerDialog(QWidget* context, const PartyKind& kind, BarcodeScannerService* reader, QSize screen);

    BarcodeAwareTextField* searchField() const { return m_search; }
    QListWidget* suggestions() const { return m_list; }
    qint64 pickedId() const { return m_id; }
    QString pickedName() const { return m_name; }
    double balance() const { return m_balance; }

    // Picks the suggestion in row `row` of the list.
    void pick(int row);

Q_SIGNALS:
    void payRequested(qint64 id, const QString& name, double balance);

private:
    void searchEdited(const QString& text);
    void showState();

    PartyKind m_kind;
    Rows m_rows;
    qint64 m_id = 0;
    QString m_name;
    double m_balance = 0;
    BarcodeAwareTextField* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_balanceBox = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_pay = nullptr;
};

// What the form holds when it is posted.
struct Entry {
    double amount = 0; // the amount field read as a number
    QString amountText;
    int method = 1;    // parties::DebtMethod
    QString statement;
    QString date;      // "yyyy-MM-dd"
    double total = 0;  // what the form showed as owed
    bool excess = false;         // above what is owed
    bool excessAccepted = false; // and the switch on
    QString remainingText;       // the excess cut to the shop's decimals
};

struct Payment {
    double total = 0;        // what is owed, above 0
    int places = 2;          // the shop's decimals
    bool allowExcess = false; // the shop setting `ison11`
    QString date;            // the form's date at opening, "yyyy-MM-dd"
    BarcodeScannerService* reader = nullptr;
    // What the amount line says when the amount is 0: the client form asks
    // to fill the field, the supplier form gives the excess text.
    QString zeroAmountText;
    // The posting, once the form passes its checks: a failure is said in the
    // form; on success the form closes and `posted` runs.
    std::function<Status(const Entry& entry)> post;
    std::function<void(const Entry& entry)> posted;
};

// The form over `context`, opened (not waited for); it deletes itself when
// closed.
PaymentDialog* openPayment(QWidget* context, const Payment& payment);

// An amount as these forms show it: the shop's form of money at its
// decimals, as the screen behind them shows its amounts.
QString amountShown(double amount, int places);

} // namespace debtpayment
