/*
 * Builds the dialog for returning a whole invoice from the description its side hands over.
 * start() keeps that description, adds the rows from top to bottom, then measures labels and
 * values so the panel is wide enough for both columns. After that showState() shows or hides the
 * line for the party's account by asking the side's callback again.
 */
#include "ui/returns/invoicereturnface.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using returnlook::label;
using returnlook::value;
constexpr int labelSize = 20;
constexpr int smallLabelSize = 16;

// An amount in the shop's form of money, as the screen behind shows it.
QString shown(double amount)
{
    return money::moneyText(pos::decimalplaces, amount);
}

} // namespace

void InvoiceReturnFace::start(const InvoiceReturnSide& side)
{
    // The caller's description is a local of its constructor. The member copy keeps its callbacks
    // and texts alive as long as the dialog, so hold() is given the copy and not the argument.
    m_side = side;
    hold(m_side);
    const InvoiceReturnSide& s = m_side;
    QWidget* p = panel();
    returnlook::Rows rows(p, returnlook::windowOf(m_context), s.minimumWidth, s.widthShare);
    const int valueWidth = rows.valueWidth;
    rows.add(label(S::Totalinvoice(), labelSize, p),
             value(QStringLiteral("invoiceTotal"), shown(s.total), valueWidth, p));
    rows.add(label(S::Paidfromtheinvoice(), labelSize, p),
             value(QStringLiteral("invoicePaid"), shown(s.paid), valueWidth, p));
    addSwitch(false)->setEnabled(s.switchEnabled);
    rows.add(label(s.switchText, labelSize, p), m_switch);
    rows.add(label(s.partyText, labelSize, p), value(s.partyObject, s.partyName, valueWidth, p));
    rows.add(label(s.restText, labelSize, p), value(QStringLiteral("invoiceRest"), shown(s.rest), valueWidth, p));
    m_toPartyLabel = label(s.toPartyText, smallLabelSize, p);
    m_toParty = value(s.toPartyObject, shown(s.toParty), valueWidth, p);
    rows.add(m_toPartyLabel, m_toParty);
    rows.add(label(S::Returndate(), smallLabelSize, p), addDate(false));
    addNote()->setMinimumWidth(valueWidth + 80);
    rows.addFull(label(S::note(), smallLabelSize, p), m_note);
    rows.finish();
    addFooter(rows.column, S::save());
    // Wide enough that each label holds on one line in the language shown:
    // a label that wraps would be cut by its row.
    int widest = 0;
    for (QLabel* l : p->findChildren<QLabel*>()) {
        if (!l->wordWrap() || l->text().isEmpty())
            continue;
        // A style sheet's font reaches a label only once it is polished; measured earlier, the
        // text could get the width of another font.
        l->ensurePolished();
        widest = qMax(widest, l->fontMetrics().horizontalAdvance(l->text()) + 8);
    }
    const QMargins margins = rows.column->contentsMargins();
    rows.grid->setColumnMinimumWidth(0, widest);
    // The values' column is as wide as its widest: the note, or a party's
    // long name.
    int values = qMax(valueWidth, m_note->minimumWidth());
    for (int row = 0; row < rows.grid->rowCount(); ++row) {
        // A cell can be empty, and an item can hold a layout with no widget, so both are tested
        // before the size is asked.
        if (QLayoutItem* item = rows.grid->itemAtPosition(row, 1); item && item->widget())
            values = qMax(values, item->widget()->sizeHint().width());
    }
    // This only ever widens the panel. With labels 260, spacing 12, values 320 and margins of 20
    // on both sides the sum is 632: a minimum of 560 grows to 632, one of 700 stays.
    p->setMinimumWidth(qMax(p->minimumWidth(), widest + rows.grid->horizontalSpacing() + values + margins.left()
                                                   + margins.right()));

    showState();
    if (s.focusOnNote)
        m_note->setFocus();
    else
        m_save->setFocus();
}

// Needs start() to have run: before it the two labels are null and toPartyShown is empty, and
// calling it would throw.
void InvoiceReturnFace::showState()
{
    const bool toParty = m_side.toPartyShown();
    m_toPartyLabel->setVisible(toParty);
    m_toParty->setVisible(toParty);
    showFoot();
}
