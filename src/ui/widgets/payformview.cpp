/*
 * Lays out the payment form and a busy face in one stack and hands back pointers to the widgets,
 * without connecting any signal or holding any rule of its own. Apart from the busy face's text,
 * the labels, buttons and boxes start empty and the caller fills them. The widgets belong to the
 * panel through their parents, so a View is only good while the panel lives. The object names set
 * here are how the widgets can be found from outside.
 */
#include "ui/widgets/payformview.h"

#include "base/texts/s.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace payformview {
namespace {

QLabel* redLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #C62828;"));
    return label;
}

QPushButton* button(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // In a dialog a push button is otherwise auto-default, and Enter in a text field could press
    // it.
    b->setAutoDefault(false);
    return b;
}

QWidget* savingFace(QWidget* parent)
{
    auto* face = new QWidget(parent);
    face->setObjectName(QStringLiteral("savingFace"));
    face->setMinimumSize(150, 150);
    auto* column = new QVBoxLayout(face);
    column->addStretch();
    auto* progress = new QProgressBar(face);
    // A range of 0 to 0 makes the bar a moving busy sign, as there is no count of steps to show.
    progress->setRange(0, 0);
    column->addWidget(progress);
    auto* text = new QLabel(S::loadingText(), face);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return face;
}

} // namespace

// Gives the panel its layout, so call it once for a panel, and only for one that has no layout
// yet.
View build(QFrame* panel, BarcodeScannerService* reader, const Names& names, const QList<int>& chipCodes,
           int suggestionsHeight)
{
    View v;
    // The form's text fields are made through here, so that each gets the reader; a field made
    // another way would not be tied to it.
    const auto field = [&](QWidget* parent, const QString& name) {
        auto* f = new BarcodeAwareTextField(reader, parent);
        f->setObjectName(name);
        return f;
    };
    auto* form = new QWidget(panel);
    auto* column = new QVBoxLayout(form);

    auto* chips = new QHBoxLayout;
    // The chip at an index of v.chips belongs to the code at the same index of chipCodes; code 3
    // gives the object "chip3". No button group joins them, so several can be checked at once
    // unless the caller unchecks the others.
    for (int code : chipCodes) {
        QPushButton* chip = button(form, QStringLiteral("chip%1").arg(code));
        chip->setCheckable(true);
        v.chips.append(chip);
        chips->addWidget(chip);
    }
    column->addLayout(chips);

    auto* grid = new QGridLayout;
    // The row number moves on with the last widget of a row, so a label and its value share one.
    // That gives total 0, paid 1, its error 2, the surplus box 3 across both columns, discount 4
    // and rest 5. A new row must advance it in the same way, or two rows land on each other.
    int row = 0;
    v.totalLabel = new QLabel(form);
    v.total = new QLabel(form);
    v.total->setObjectName(QStringLiteral("total"));
    QFont big = v.total->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    v.total->setFont(big);
    grid->addWidget(v.totalLabel, row, 0);
    grid->addWidget(v.total, row++, 1);

    v.paidLabel = new QLabel(form);
    v.paid = field(form, QStringLiteral("paid"));
    v.payFull = button(form, QStringLiteral("payFull"));
    auto* paidRow = new QHBoxLayout;
    paidRow->addWidget(v.paid, 1);
    paidRow->addWidget(v.payFull);
    grid->addWidget(v.paidLabel, row, 0);
    grid->addLayout(paidRow, row++, 1);
    v.paidError = redLabel(form, QStringLiteral("paidError"));
    grid->addWidget(v.paidError, row++, 1);

    v.surplus = new QCheckBox(form);
    v.surplus->setObjectName(QStringLiteral("surplusBox"));
    grid->addWidget(v.surplus, row++, 0, 1, 2);

    v.discountLabel = new QLabel(form);
    v.discount = field(form, QStringLiteral("discount"));
    v.percentLabel = new QLabel(form);
    v.percent = field(form, QStringLiteral("percent"));
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(v.discount, 1);
    discountRow->addWidget(v.percentLabel);
    discountRow->addWidget(v.percent, 1);
    grid->addWidget(v.discountLabel, row, 0);
    grid->addLayout(discountRow, row++, 1);

    v.restLabel = new QLabel(form);
    v.rest = field(form, QStringLiteral("rest"));
    // Not for typing: the caller sets the figure.
    v.rest->setReadOnly(true);
    grid->addWidget(v.restLabel, row, 0);
    grid->addWidget(v.rest, row++, 1);
    column->addLayout(grid);

    v.partyTitle = new QLabel(form);
    QFont bold = v.partyTitle->font();
    bold.setBold(true);
    v.partyTitle->setFont(bold);
    column->addWidget(v.partyTitle);
    v.partyLabel = new QLabel(form);
    column->addWidget(v.partyLabel);
    v.party = field(form, names.party);
    column->addWidget(v.party);
    v.suggestions = new QListWidget(form);
    v.suggestions->setObjectName(names.suggestions);
    v.suggestions->setMaximumHeight(suggestionsHeight);
    column->addWidget(v.suggestions);
    // Callers that name no error label get a null pointer in the View, so test it before use.
    if (!names.partyError.isEmpty()) {
        v.partyError = redLabel(form, names.partyError);
        column->addWidget(v.partyError);
    }
    v.balance = new QLabel(form);
    v.balance->setObjectName(names.balance);
    v.balance->setMargin(6);
    column->addWidget(v.balance);

    v.noteLabel = new QLabel(form);
    column->addWidget(v.noteLabel);
    v.note = field(form, QStringLiteral("note"));
    column->addWidget(v.note);

    v.save = button(form, QStringLiteral("save"));
    v.cancel = button(form, QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(v.save);
    buttons->addWidget(v.cancel);
    column->addLayout(buttons);

    v.faces = new QStackedWidget(panel);
    // The order of adding sets the index the caller switches by: the form is 0 and so shows first,
    // the saving face is 1.
    v.faces->addWidget(form);
    v.faces->addWidget(savingFace(panel));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(v.faces);
    return v;
}

// Setting the text puts the cursor at the end, even for the same text; a form that refreshes its
// fields on each keystroke would throw the typist out of the middle of a number.
void showText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace payformview
