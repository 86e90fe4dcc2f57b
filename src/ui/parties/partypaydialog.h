#pragma once

#include "base/result.h"
#include "data/row.h"
#include "ui/widgets/emptybasket.h"
#include "ui/widgets/overlaydialog.h"
#include "ui/widgets/payformview.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class BarcodeScannerService;
class SqlDb;
class QLabel;

// The Pay dialog of a party's side, selling to a client or buying from a
// supplier: the payment-type chips, the amount paid, the discount as an
// amount or a percentage, what stays owed, the party with its suggestions
// and balance, and the note. One opening keeps its values; the dialog shows
// them again after every change. Save posts in one unit of work; while it
// posts the dialog shows only its progress face, so that one press makes
// one invoice, and Cancel or Escape do nothing. Closed, it deletes itself.
//
// What differs between the sides is their description (PartyPaySide) and
// the side's own class, which runs the domain's rules of its state and
// gives back what the face shows (PartyPayDialog::Face).
struct PartyPaySide {
    QString objectName;              // "payDialog", "purchasePayDialog"
    int minimumWidth = 360;          // the panel: at least this, else 35 % of the screen
    // The payment types in the order shown, with their captions; the
    // second is the credit chip, the fifth the quote or order chip.
    QList<std::pair<int, QString (*)()>> chips;
    payformview::Names names;
    std::function<QString()> partyTitle;       // the heading over the party field
    std::function<QString()> partyLabel;       // the caption of the party field
    std::function<QString()> partyPlaceholder; // the hint in it
    QString partyMissingText;        // under the party field (names.partyError) when it is needed
    QString nameColumn;              // a suggestion's name and phone
    QString phoneColumn;
    // The look of the balance box: the party owes the shop, the shop owes it.
    QString owesShopStyle;
    QString owedStyle;
    // The buying side's look: the remainder in red, the party in a larger
    // bold face, the balance centred, the refused discount fields greyed,
    // the suggestion list as tall as its rows, and why save was refused
    // written under the note.
    bool boldLook = false;
    bool discountAllowed = false;    // the discount right of the side
    const bool* creditRight = nullptr; // the right the credit chip needs, tested at the press
};

class PartyPayDialog : public OverlayDialog {
    Q_OBJECT
public:
    void reject() override;
    // Runs the save button's action.
    virtual void save() = 0;

    // What the side's opening (its domain's Opening) leads to: true for the
    // Pay dialog; else the empty-basket message over `screen`, or in return
    // mode `returnDialog`, the return's own payment.
    template <class Opening, class Return>
    static bool opens(Opening opening, QWidget* screen, const QSize& screenSize, Return returnDialog)
    {
        if (opening == Opening::ReturnMode)
            returnDialog();
        else if (opening != Opening::Pay)
            pos::showemptbasket(screen, screenSize);
        return opening == Opening::Pay;
    }

protected:
    // What the face shows of the side's state and values.
    struct Face {
        bool posting = false;
        int payType = 0;
        bool creditShown = false;
        bool quoteShown = false;
        double total = 0;
        int totalDecimals = 2;
        QString paid, discount, percent, rest, party, note;
        QString paidError;           // the caption under the paid field, empty for none
        QString refusal;             // why save was refused (bold look only)
        bool surplusShown = false;
        bool surplusTicked = false;
        const Rows* suggestions = nullptr;
        bool suggestionsShown = false;
        bool partyMissing = false;
        bool balanceShown = false;
        bool balanceOwesShop = false;
        QString balanceText;
    };

    PartyPayDialog(PartyPaySide side, BarcodeScannerService* reader, const QSize& screenSize, QWidget* parent);

    // Builds the face; the side's constructor calls it, then showState().
    void build();
    void showState();
    bool posting() const { return face().posting; }

    // The save of both sides, while it is not posting already: `check`
    // makes the input of the form, none when its checks refused it (their
    // captions show). `post` writes it once, `posting` set and only the
    // progress face shown. A failure wrote nothing: the form comes back as
    // typed and `refused` says why; after a posting `posted` closes the
    // dialog and follows up.
    template <class Flag, class Check, class Post, class Refused, class Posted>
    void postOnce(Flag& posting, SqlDb& db, Check check, Post post, Refused refused, Posted posted)
    {
        if (posting)
            return;
        const auto input = check();
        if (!input) {
            showState();
            return;
        }
        posting = true;
        showPostingFace();
        const auto done = post(db, *input);
        if (!done) {
            posting = false;
            showState();
            refused(done.failure());
            showState();
            return;
        }
        posted(*input, done.value());
    }

    // A field typed in, and what else the user does: the side runs its
    // rules on its state and values.
    enum class Field { Paid, Discount, Percent, Party, Note };
    enum class Act {
        PayFull,          // the full-amount button
        Surplus,          // the overpaid box, `value` 1 when ticked
        CloseSuggestions, // Enter in the party field
        Pick,             // the suggestion at `value`
        Chip,             // the chip of type `value`, the credit chip once its right is granted
    };
    virtual Face face() const = 0;
    virtual void edited(Field field, const QString& text) = 0;
    virtual void acted(Act act, int value) = 0;

    void changeEvent(QEvent* event) override;

    const PartyPaySide m_side;
    BarcodeScannerService* m_reader = nullptr;
    QSize m_screenSize;
    payformview::View m_view;
    QLabel* m_refusal = nullptr;

private:
    void showPostingFace();
    void retranslate();
};

// A side's Pay dialog over its screen's state and the values of one
// opening (its payform::open, which has filled the state for the dialog).
template <class State, class Values>
class PartyPayDialogOf : public PartyPayDialog {
public:
    const Values& values() const { return m_values; }

protected:
    PartyPayDialogOf(PartyPaySide side, State& state, SqlDb& db, BarcodeScannerService* reader,
                     const QSize& screenSize, const Values& values, QWidget* parent)
        : PartyPayDialog(std::move(side), reader, screenSize, parent)
        , m_state(state)
        , m_db(db)
        , m_values(values)
    {
    }

    State& m_state;
    SqlDb& m_db;
    Values m_values;
};
