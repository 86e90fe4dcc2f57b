#pragma once

#include "ui/returns/returnface.h"

#include <QString>

#include <functional>

// What a side's return of a whole invoice shows: the invoice's figures and
// party, when its account takes the money, and how its dialog is worded and
// laid out.
struct InvoiceReturnSide : ReturnSide {
    int minimumWidth = 560;    // the panel: at least this, else `widthShare` of the window
    double widthShare = 0.38;
    double total = 0;
    double paid = 0;
    bool switchEnabled = true;
    QString partyText;         // the party's name and what it still owes
    QString partyName;
    QString partyObject;
    QString restText;
    double rest = 0;
    QString toPartyText;       // what its account takes when the switch is off
    QString toPartyObject;
    double toParty = 0;
    std::function<bool()> toPartyShown;
    bool focusOnNote = false;  // else on save

    // The figures and the party of the side's summary of the invoice.
    template <typename Summary>
    void figuresOf(const Summary& s)
    {
        total = s.total;
        paid = s.paye;
        partyName = s.amilname;
        rest = s.rest;
    }
};

// The return dialog of a whole invoice, of either side: its total, what was
// paid, the switch that gives the money back through the cash box, the
// party and what it still owes, what its account takes instead, the return
// date with its calendar, and a note. Save posts the return; a failure is
// shown in it and it stays open with nothing written.
class InvoiceReturnFace : public ReturnFace {
    Q_OBJECT
protected:
    using ReturnFace::ReturnFace;

    // The side's constructor calls it once its form is there.
    void start(const InvoiceReturnSide& side);
    void showState() override;

private:
    InvoiceReturnSide m_side;
    QLabel* m_toPartyLabel = nullptr;
    QLabel* m_toParty = nullptr;
};
