#pragma once

#include "data/row.h"
#include "ui/returns/returnface.h"

#include <QString>

#include <functional>

class QListWidget;

// What a side's return of a basket shows, how it is worded and laid out,
// and the side's state of the party that it reads and changes.
struct BasketReturnSide : ReturnSide {
    int minimumWidth = 420;      // the panel: at least this, else 32 % of the window
    qint64 number = 0;           // the invoice number in the title
    double total = 0;
    // The total in a value box at least 15 % of the window wide (else a
    // plain boxed label), and the row labels wrapped.
    bool valueBoxes = false;
    bool cancelKeepsDate = false; // the calendar's Cancel only closes (else today comes back)
    QString partyText;           // the label of the party field
    QString partyField;          // its object name
    QString partyStyle;
    bool partyKeptWhole = false; // the field's hint kept whole
    QString partyHint;           // the field's hint; the client search's when empty
    const QString* party = nullptr;             // the party's name as typed
    std::function<void(const QString&)> typeParty;
    std::function<void()> submitParty;          // Enter in the field
    const Rows* suggestions = nullptr;
    const bool* suggestionsShown = nullptr;
    std::function<void(const Row&)> pick;       // a suggestion clicked
    QString debtText;            // the row of what the party owes; none when empty
    QString debtObject;
    std::function<bool()> debtShown;
    std::function<QString()> debt;
    QString suggestionsObject;
    QString suggestionsStyle;
    QString nameColumn;          // a suggestion's name
    QString saveText;
};

// The payment dialog of a basket of returned products, of either side (Pay
// in return mode): the basket's total, the switch that gives it back
// through the cash box, the return date, the note and the party with its
// suggestions. Save refuses a basket that reaches nobody, posts the return
// and closes; a failure is shown in it with nothing written. Cancel leaves
// the screen's basket as it is.
class BasketReturnFace : public ReturnFace {
    Q_OBJECT
protected:
    using ReturnFace::ReturnFace;

    // The side's constructor calls it once its form is there.
    void start(const BasketReturnSide& side);
    void showState() override;

private:
    QLabel* rowLabel(const QString& text);

    BasketReturnSide m_side;
    BarcodeAwareTextField* m_party = nullptr;
    QLabel* m_debtLabel = nullptr;
    QLabel* m_debt = nullptr;
    QListWidget* m_suggestions = nullptr;
};
