#pragma once

#include <QList>
#include <QString>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The face the Pay dialogs of the selling and buying screens share: the
// payment-type chips, the total, the amount paid with its full-amount
// button and caption, the overpaid box, the discount and its percentage,
// what stays owed, the party (client or supplier) with its suggestions and
// balance, the note, save and Cancel; and the progress face shown while a
// press of save posts. Each dialog connects the widgets to its own rules
// and fills in their texts.
namespace payformview {

struct Names {
    QString party;          // the party field ("client", "supplier")
    QString suggestions;    // its suggestion list
    QString balance;        // its balance box
    QString partyError;     // a message under the party field; none when empty
};

struct View {
    QStackedWidget* faces = nullptr; // 0 the form, 1 the progress face
    QList<QPushButton*> chips;
    QLabel* totalLabel = nullptr;
    QLabel* total = nullptr;
    QLabel* paidLabel = nullptr;
    BarcodeAwareTextField* paid = nullptr;
    QPushButton* payFull = nullptr;
    QLabel* paidError = nullptr;
    QCheckBox* surplus = nullptr;
    QLabel* discountLabel = nullptr;
    BarcodeAwareTextField* discount = nullptr;
    QLabel* percentLabel = nullptr;
    BarcodeAwareTextField* percent = nullptr;
    QLabel* restLabel = nullptr;
    BarcodeAwareTextField* rest = nullptr;
    QLabel* partyTitle = nullptr;
    QLabel* partyLabel = nullptr;
    BarcodeAwareTextField* party = nullptr;
    QListWidget* suggestions = nullptr;
    QLabel* partyError = nullptr; // null when Names::partyError is empty
    QLabel* balance = nullptr;
    QLabel* noteLabel = nullptr;
    BarcodeAwareTextField* note = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
};

// Builds both faces into `panel`: a chip a payment type of `chipCodes`, in
// that order (objects "chip<code>"), the suggestion list at most
// `suggestionsHeight` pixels tall; every field pauses `reader` while it has
// the focus.
View build(QFrame* panel, BarcodeScannerService* reader, const Names& names, const QList<int>& chipCodes,
           int suggestionsHeight);

// Sets a field's text only when it differs, so that the field being typed
// in keeps its cursor.
void showText(QLineEdit* field, const QString& text);

} // namespace payformview
