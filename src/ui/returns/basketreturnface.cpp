/*
 * Lays out the payment dialog of a returned basket from a side's description and keeps it in step
 * with that side's state. Input goes to the side's callbacks, which change the state, and
 * showState then reads everything back through the side's pointers. The widgets therefore hold no
 * state of their own that the side must follow. A derived constructor has to call start once,
 * after the data behind those pointers exists.
 */
#include "ui/returns/basketreturnface.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/fieldhint.h"
#include "ui/widgets/payformview.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int labelSize = 18;
const QString boxStyle = QStringLiteral("QLabel, QPushButton { font-size: 18px; font-weight: bold;"
                                        " background: #eeeeee; border: 1px solid #9e9e9e; padding: 4px 10px; }");

QLabel* boxedValue(const QString& objectName, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(boxStyle);
    return l;
}

} // namespace

QLabel* BasketReturnFace::rowLabel(const QString& text)
{
    if (m_side.valueBoxes)
        return returnlook::label(text, labelSize, panel());
    auto* l = new QLabel(text, panel());
    l->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    return l;
}

void BasketReturnFace::start(const BasketReturnSide& side)
{
    // The caller's description is a local of its constructor, while the connections below run long
    // after it. They use this member copy, and s is an alias of it.
    m_side = side;
    hold(m_side);
    const BasketReturnSide& s = m_side;
    QWidget* p = panel();
    const QSize window = returnlook::windowOf(m_context);
    // At the default minimum of 420, a window 1600 wide gives 512, while one 1200 wide gives 384
    // and is raised to 420.
    p->setMinimumWidth(qMax(s.minimumWidth, int(window.width() * 0.32)));

    auto* column = new QVBoxLayout(p);
    column->setContentsMargins(20, 16, 20, 12);
    auto* title = new QLabel(S::Facre() + QString::number(s.number), p);
    title->setObjectName(QStringLiteral("basketReturnTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int row = 0;
    QLabel* total = nullptr;
    // The value box takes 15 % of the window with a floor of 160: 1600 gives 240, 1000 gives 150
    // and so 160.
    if (s.valueBoxes) {
        total = returnlook::value(QStringLiteral("basketTotal"), money::moneyText(pos::decimalplaces, s.total),
                                  qMax(160, int(window.width() * 0.15)), p);
    } else {
        total = boxedValue(QStringLiteral("basketTotal"), p);
        total->setText(money::moneyText(pos::decimalplaces, s.total));
    }
    // The label is placed with row as it stands and the value beside it moves row on, so the
    // label's statement has to come first.
    grid->addWidget(rowLabel(S::Totalinvoice()), row, 0);
    grid->addWidget(total, row++, 1);

    // This has to precede the grid line below, which places m_switch.
    addSwitch(true);
    grid->addWidget(rowLabel(s.switchText), row, 0);
    grid->addWidget(m_switch, row++, 1, Qt::AlignCenter);

    grid->addWidget(rowLabel(S::Returndate()), row, 0);
    grid->addWidget(addDate(s.cancelKeepsDate), row++, 1);
    grid->addWidget(rowLabel(S::note()), row, 0);
    grid->addWidget(addNote(), row++, 1);

    m_party = new BarcodeAwareTextField(m_reader, p);
    m_party->setObjectName(s.partyField);
    m_party->setAlignment(Qt::AlignCenter);
    m_party->setPlaceholderText(s.partyHint.isEmpty() ? S::amilfeild() : s.partyHint);
    m_party->setStyleSheet(s.partyStyle);
    if (s.partyKeptWhole)
        fieldhint::keepWhole(m_party);
    // textEdited comes from the user's typing and not from setText, so showState can write the
    // party's name back without starting another search.
    connect(m_party, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_side.typeParty(text);
        // A message about an earlier attempt no longer fits once the party changes.
        m_error->hide();
        showState();
    });
    connect(m_party, &QLineEdit::returnPressed, this, [this] {
        m_side.submitParty();
        showState();
    });
    grid->addWidget(rowLabel(s.partyText), row, 0);
    grid->addWidget(m_party, row++, 1);

    // Without a debt text both labels stay null, and showState tests m_debt before it calls
    // debtShown or debt. A side without this row can leave those callbacks empty.
    if (!s.debtText.isEmpty()) {
        m_debtLabel = rowLabel(s.debtText);
        m_debt = boxedValue(s.debtObject, p);
        grid->addWidget(m_debtLabel, row, 0);
        grid->addWidget(m_debt, row++, 1);
    }
    column->addLayout(grid);

    m_suggestions = new QListWidget(p);
    m_suggestions->setObjectName(s.suggestionsObject);
    m_suggestions->setStyleSheet(s.suggestionsStyle);
    m_suggestions->setFixedHeight(qMax(90, int(window.height() * 0.15)));
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // showState adds the lines in the order of the side's rows, so the line number finds the
        // row. The check covers rows that have changed since the list was filled.
        const int i = m_suggestions->row(item);
        if (i < 0 || i >= m_side.suggestions->size())
            return;
        m_side.pick(m_side.suggestions->at(i));
        showState();
    });
    column->addWidget(m_suggestions);

    addFooter(column, s.saveText);

    // The first fill comes after all widgets and the footer are built, because showState touches
    // the note, the party and the list and ends with the foot.
    showState();
    m_note->setFocus();
}

void BasketReturnFace::showState()
{
    using payformview::showText;
    showText(m_note, *m_side.note);
    showText(m_party, *m_side.party);
    if (m_debt) {
        const bool debt = m_side.debtShown();
        m_debtLabel->setVisible(debt);
        m_debt->setVisible(debt);
        m_debt->setText(m_side.debt());
    }
    // The list is rebuilt from the rows on each call, even while hidden; its visibility follows
    // the side's flag and not the number of rows.
    m_suggestions->clear();
    for (const Row& party : *m_side.suggestions)
        m_suggestions->addItem(party.text(m_side.nameColumn));
    m_suggestions->setVisible(*m_side.suggestionsShown);
    showFoot();
}
