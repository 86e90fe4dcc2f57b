#pragma once

#include "ui/shared/returnface.h"

#include <QString>

class CustomSwitch;

// What a side's return of a whole invoice shows: the invoice's figures and
// party, and how its dialog is worded and laid out.
struct InvoiceReturnSide {
    QString objectName;        // "invoiceReturnDialog", "purchaseReturnDialog"
    int minimumWidth = 560;    // the panel: at least this, else `widthShare` of the window
    double widthShare = 0.38;
    double total = 0;
    double paid = 0;
    QString switchText;        // what the switch does with the money
    QString switchName;
    bool switchEnabled = true;
    QString partyText;         // the party's name and what it still owes
    QString partyName;
    QString partyObject;
    QString restText;
    double rest = 0;
    QString toPartyText;       // what its account takes when the switch is off
    QString toPartyObject;
    double toParty = 0;
    bool focusOnNote = false;  // else on save
    bool escapeKeepsOpen = false;
};

// The return dialog of a whole invoice, of either side: its total, what was
// paid, the switch that gives the money back through the cash box, the
// party and what it still owes, what its account takes instead, the return
// date with its calendar, and a note. Save posts the return; a failure is
// shown in it and it stays open with nothing written.
class InvoiceReturnFace : public ReturnFace {
    Q_OBJECT
protected:
    InvoiceReturnFace(QWidget* context, BarcodeScannerService* reader, const InvoiceReturnSide& side);

    // The side's form: the switch, what the party's account takes, the note.
    virtual bool switchOn() const = 0;
    virtual void switchTapped(bool on) = 0;
    virtual bool toPartyShown() const = 0;
    virtual void typeNote(const QString& text) = 0;

    // The side's constructor calls it once its form is there.
    void start();
    void showState() override;

private:
    const InvoiceReturnSide m_side;
    CustomSwitch* m_switch = nullptr;
    QLabel* m_toPartyLabel = nullptr;
    QLabel* m_toParty = nullptr;
};
