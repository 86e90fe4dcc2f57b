/*
 * Runs the Pay form common to both sides: it turns what the user does into calls of the side's
 * rules and shows their outcome. Input reaches the side through the virtual edited() and acted();
 * showState() then takes one fresh Face from the side and writes the form from it, so the side's
 * state decides what is shown, not the widgets. The side's constructor has to call build(),
 * because the form is filled through face(), which the base constructor cannot reach. During a
 * posting the face switches to progress and reject() does nothing.
 */
#include "ui/parties/partypaydialog.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// The panel gets 35 % of the screen's width but no less than the side's minimum: 1600 gives 560,
// while 1000 gives 350, raised to the default 360. With a screen width of 0 the panel keeps its
// own width. The dialog deletes itself on closing, so a pointer to it must not be used after that.
PartyPayDialog::PartyPayDialog(PartyPaySide side, BarcodeScannerService* reader, const QSize& screenSize,
                               QWidget* parent)
    : OverlayDialog(parent, 60)
    , m_side(std::move(side))
    , m_reader(reader)
    , m_screenSize(screenSize)
{
    setObjectName(m_side.objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    if (screenSize.width() > 0)
        panel()->setFixedWidth(qMax(m_side.minimumWidth, int(screenSize.width() * 0.35)));
}

void PartyPayDialog::reject()
{
    // A posting under way ends the dialog itself.
    if (posting())
        return;
    OverlayDialog::reject();
}

// To be called once, when the side's state and values are ready, since it ends by showing them.
// The chips of the view and of m_side.chips are matched by position, so both lists must keep the
// same order.
void PartyPayDialog::build()
{
    QList<int> chipCodes;
    for (const auto& chip : m_side.chips)
        chipCodes.append(chip.first);
    m_view = payformview::build(panel(), m_reader, m_side.names, chipCodes, qMax(80, m_screenSize.height() / 5));
    for (int i = 0; i < m_view.chips.size(); ++i) {
        const int code = m_side.chips.at(i).first;
        // Only the second chip, the credit one, is tied to a right. The pointer is followed at the
        // press, so a right changed while the dialog is open counts.
        const bool* right = i == 1 ? m_side.creditRight : nullptr;
        connect(m_view.chips.at(i), &QPushButton::clicked, this, [this, code, right] {
            // Refused, the payment type stays as it was.
            if (!right || Home::permitted(this, *right))
                acted(Act::Chip, code);
            // A click may have toggled the chip's own check mark, so the marks are set again from
            // the state, after a refusal too.
            showState();
        });
    }
    // A tap on a number field selects its text, so that typing replaces it.
    for (BarcodeAwareTextField* f : {m_view.paid, m_view.discount, m_view.percent})
        f->setSelectAllOnTap(true);
    if (m_view.partyError)
        m_view.partyError->setText(m_side.partyMissingText);
    // Without the bold look m_refusal stays null, which showState() tests before using it.
    if (m_side.boldLook) {
        m_view.rest->setStyleSheet(QStringLiteral("color: #C62828; font-weight: bold;"));
        QFont large = m_view.party->font();
        large.setPointSize(large.pointSize() + 2);
        large.setBold(true);
        m_view.party->setFont(large);
        m_view.balance->setAlignment(Qt::AlignCenter);
        // Why the last press of save was refused, under the note.
        m_refusal = new QLabel(m_view.note->parentWidget());
        m_refusal->setObjectName(QStringLiteral("refusal"));
        m_refusal->setWordWrap(true);
        m_refusal->setStyleSheet(QStringLiteral("color: #C62828;"));
        // The cast relies on payformview::build laying out the note's parent in a QVBoxLayout; a
        // change of layout there must be followed here.
        auto* column = static_cast<QVBoxLayout*>(m_view.note->parentWidget()->layout());
        column->insertWidget(column->indexOf(m_view.note) + 1, m_refusal);
    }

    // The number fields show the language's decimal mark; the sides read
    // what they hold with the point.
    const auto changed = [this](Field field) {
        // Makes the handler of one field. The party's name passes untouched, as a comma in it is
        // no decimal mark. showState() writing the fields does not come back here, because
        // textEdited is not emitted for text set by code.
        return [this, field](const QString& text) {
            edited(field, field == Field::Party ? text : money::pointText(text));
            showState();
        };
    };
    connect(m_view.paid, &QLineEdit::textEdited, this, changed(Field::Paid));
    connect(m_view.payFull, &QPushButton::clicked, this, [this] {
        acted(Act::PayFull, 0);
        showState();
    });
    // Unlike textEdited, toggled also fires when showState() sets the box. The side then only gets
    // back the value it has just given, and showState() is not called from here, which would enter
    // it a second time.
    connect(m_view.surplus, &QCheckBox::toggled, this, [this](bool ticked) { acted(Act::Surplus, ticked ? 1 : 0); });
    connect(m_view.discount, &QLineEdit::textEdited, this, changed(Field::Discount));
    connect(m_view.percent, &QLineEdit::textEdited, this, changed(Field::Percent));
    connect(m_view.party, &QLineEdit::textEdited, this, changed(Field::Party));
    connect(m_view.party, &QLineEdit::returnPressed, this, [this] {
        acted(Act::CloseSuggestions, 0);
        showState();
    });
    connect(m_view.suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int i = m_view.suggestions->row(item);
        const Face f = face();
        // The clicked row is used as an index into the state's suggestions, so it is checked
        // against a fresh Face before the pick.
        if (i < 0 || !f.suggestions || i >= f.suggestions->size())
            return;
        acted(Act::Pick, i);
        // Clears the list and with it deletes `item`, so only the number `i` may be used after the
        // pick.
        showState();
    });
    connect(m_view.note, &QLineEdit::textEdited, this, [this](const QString& text) { edited(Field::Note, text); });
    connect(m_view.save, &QPushButton::clicked, this, &PartyPayDialog::save);
    connect(m_view.cancel, &QPushButton::clicked, this, &PartyPayDialog::reject);

    retranslate();
    showState();
    m_view.paid->setFocus();
    barcodescanner::feildsellectall(m_view.paid);
}

// Takes one Face for the whole pass, so that all parts of the form show the same moment.
void PartyPayDialog::showState()
{
    using payformview::showText;
    const Face f = face();
    m_view.faces->setCurrentIndex(f.posting ? 1 : 0);

    for (int i = 0; i < m_view.chips.size(); ++i)
        m_view.chips.at(i)->setChecked(f.payType == m_side.chips.at(i).first);
    // The second and fifth chips are addressed by position, so a side must supply at least five,
    // in the order PartyPaySide describes.
    m_view.chips.at(1)->setVisible(f.creditShown);
    m_view.chips.at(4)->setVisible(f.quoteShown);

    // In the shop's form, as the amounts of the screen behind.
    m_view.total->setText(money::moneyText(f.totalDecimals, money::cutTowardZero(f.totalDecimals, f.total)));
    showText(m_view.paid, money::fieldText(f.paid));
    showText(m_view.discount, money::fieldText(f.discount));
    showText(m_view.percent, money::fieldText(f.percent));
    // The rest is read only: money in the shop's form, cut as the total.
    const std::optional<double> rest = pos::typedNumber(f.rest);
    // A rest that cannot be read as a number is shown as the side gave it.
    showText(m_view.rest,
             rest ? money::moneyText(f.totalDecimals, money::cutTowardZero(f.totalDecimals, *rest)) : f.rest);
    showText(m_view.party, f.party);
    showText(m_view.note, f.note);

    m_view.paidError->setText(f.paidError);
    m_view.paidError->setVisible(!f.paidError.isEmpty());
    if (m_refusal) {
        m_refusal->setText(f.refusal);
        m_refusal->setVisible(!f.refusal.isEmpty());
    }

    m_view.surplus->setVisible(f.surplusShown);
    m_view.surplus->setChecked(f.surplusTicked);
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_view.discount), static_cast<QLineEdit*>(m_view.percent)}) {
        field->setEnabled(m_side.discountAllowed);
        if (m_side.boldLook)
            field->setStyleSheet(QStringLiteral("background: %1;")
                                     .arg(m_side.discountAllowed ? QStringLiteral("white") : QStringLiteral("#EEEEEE")));
    }

    QListWidget* list = m_view.suggestions;
    list->clear();
    // Stands in for a missing list, so that a null pointer shows as no suggestions.
    const Rows none;
    const Rows& suggestions = f.suggestions ? *f.suggestions : none;
    for (const Row& party : suggestions) {
        QString text = party.text(m_side.nameColumn);
        const QString phone = party.text(m_side.phoneColumn);
        if (!phone.isEmpty())
            text += QLatin1Char('\n') + phone;
        list->addItem(text);
    }
    if (m_side.boldLook) {
        // As tall as its rows, from 30 pixels to a fifth of the window.
        const int rows = list->count();
        // Counts each row with the height of the first. Rows of 40 with a frame of 1 in a window
        // 900 high: four rows need 162 and get it, five need 202 and are held to 180. In a window
        // lower than 400 the limit is 80.
        const int fitted = rows > 0 ? list->sizeHintForRow(0) * rows + 2 * list->frameWidth() : 30;
        list->setFixedHeight(qBound(30, fitted, qMax(80, m_screenSize.height() / 5)));
    }
    // The list needs both the side's wish and at least one row; an empty one never shows.
    list->setVisible(f.suggestionsShown && !suggestions.isEmpty());
    if (m_view.partyError)
        m_view.partyError->setVisible(f.partyMissing);

    m_view.balance->setVisible(f.balanceShown);
    m_view.balance->setText((f.balanceOwesShop ? S::Uponyou() : S::Foryou()) + QLatin1Char(' ') + f.balanceText);
    m_view.balance->setStyleSheet(f.balanceOwesShop ? m_side.owesShopStyle : m_side.owedStyle);
}

// postOnce() calls this with the posting flag set and then posts in the same call. repaint() draws
// at once, whereas an ordinary update would wait for the event loop, until the posting is over.
void PartyPayDialog::showPostingFace()
{
    showState();
    m_view.faces->repaint();
}

void PartyPayDialog::changeEvent(QEvent* event)
{
    // The event can arrive before build() has made the widgets; the save button tells whether they
    // exist.
    if (event->type() == QEvent::LanguageChange && m_view.save)
        retranslate();
    OverlayDialog::changeEvent(event);
}

void PartyPayDialog::retranslate()
{
    for (int i = 0; i < m_view.chips.size(); ++i)
        m_view.chips.at(i)->setText(m_side.chips.at(i).second());
    m_view.totalLabel->setText(S::total());
    m_view.paidLabel->setText(S::Amountpaid());
    m_view.payFull->setText(S::Paythefullamoun());
    m_view.surplus->setText(S::Addingtheremainingpaymencustomesbalance());
    m_view.discountLabel->setText(S::Discount());
    m_view.percentLabel->setText(S::partyDiscountRate());
    m_view.restLabel->setText(S::Thebalance());
    m_view.partyTitle->setText(m_side.partyTitle());
    m_view.partyLabel->setText(m_side.partyLabel());
    m_view.party->setPlaceholderText(m_side.partyPlaceholder());
    m_view.noteLabel->setText(S::Notefact());
    m_view.note->setPlaceholderText(S::Noteforinvoice());
    m_view.save->setText(S::save());
    m_view.cancel->setText(S::Cancel());
    // The balance line holds translated words too, and showState() is what writes it.
    showState();
}
