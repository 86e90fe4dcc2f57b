#pragma once

#include "data/row.h"
#include "ui/shared/returnface.h"

#include <QString>

class CustomSwitch;
class QListWidget;

// What a side's return of a basket shows and how it is worded and laid out.
struct BasketReturnSide {
    QString objectName;          // "basketReturnDialog", "purchaseBasketReturnDialog"
    int minimumWidth = 420;      // the panel: at least this, else 32 % of the window
    qint64 number = 0;           // the invoice number in the title
    double total = 0;
    // The total in a value box at least 15 % of the window wide (else a
    // plain boxed label), and the row labels wrapped.
    bool valueBoxes = false;
    QString switchText;          // what the switch does with the money
    QString switchName;
    bool cancelKeepsDate = false; // the calendar's Cancel only closes (else today comes back)
    QString partyText;           // the label of the party field
    QString partyField;          // its object name
    QString partyStyle;
    bool partyKeptWhole = false; // the field's hint kept whole
    QString debtText;            // the row of what the party owes; none when empty
    QString debtObject;
    QString suggestionsObject;
    QString suggestionsStyle;
    QString nameColumn;          // a suggestion's name
    QString saveText;
    bool escapeKeepsOpen = false;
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
    BasketReturnFace(QWidget* context, BarcodeScannerService* reader, const BasketReturnSide& side);

    // The side's form and state.
    virtual bool switchOn() const = 0;
    virtual void switchTapped(bool on) = 0;
    virtual QString note() const = 0;
    virtual void typeNote(const QString& text) = 0;
    virtual QString party() const = 0;
    virtual void typeParty(const QString& text) = 0;
    virtual void submitParty() = 0;
    virtual const Rows& suggestions() const = 0;
    virtual bool suggestionsShown() const = 0;
    virtual void pickSuggestion(int index) = 0;
    virtual bool debtShown() const { return false; }
    virtual QString debtText() const { return {}; }

    // The side's constructor calls it once its form is there.
    void start();
    void showState() override;

private:
    QLabel* rowLabel(const QString& text);

    const BasketReturnSide m_side;
    CustomSwitch* m_switch = nullptr;
    BarcodeAwareTextField* m_party = nullptr;
    QLabel* m_debtLabel = nullptr;
    QLabel* m_debt = nullptr;
    QListWidget* m_suggestions = nullptr;
};
