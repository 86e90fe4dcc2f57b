/*
 * Manages the barcodes of one product on two cards: codes being added, and codes already stored.
 * Entered codes gather in m_pending, in memory only, until save() hands them to the database in
 * one call; the codes it refuses come back into m_rejected. Deleting a stored code goes to the
 * database at once, after a question. Each list has its own show method that clears the layout and
 * builds it again, so every change to the data has to be followed by that call.
 */
#include "ui/catalogue/multibarcode.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/multibarcode.h"
#include "domain/catalogue/productform.h"
#include "domain/catalogue/productrecord.h"
#include "ui/products/sectionparts.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/confirmdelete.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFrame* card(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("barcodeCard"));
    // The selector names the frame itself. Without it the border and background would spread to
    // the labels inside the card.
    frame->setStyleSheet(QStringLiteral("#barcodeCard { background: white; border: 1px solid #cfd8dc;"
                                        " border-radius: 12px; }"));
    return frame;
}

QLabel* bold(const QString& text, QWidget* parent, int grow = 2)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    // Grows from the current size, so a 9 point font with a grow of 4 becomes 13, and 0 only makes
    // it bold.
    f.setPointSize(f.pointSize() + grow);
    label->setFont(f);
    return label;
}

void clear(QVBoxLayout* layout)
{
    // The rows go later: the button pressed may be one of them.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden and taken from its parent at once, so the old row is gone from the screen
            // before the new ones are added, although its deletion waits for the event loop.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller. Deleting it frees the layout's entry, not
        // the widget.
        delete item;
    }
}

// A listed code: its position in a circle, the code, and its button.
QWidget* codeRow(int position, qint64 code, QToolButton* button, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 2, 4, 2);
    auto* number = new QLabel(QString::number(position), row);
    number->setAlignment(Qt::AlignCenter);
    // A square of 28 with a corner radius of 14 is drawn as a full circle.
    number->setFixedSize(28, 28);
    number->setStyleSheet(QStringLiteral("QLabel { background: #1976d2; color: white; border-radius: 14px;"
                                         " font-weight: bold; }"));
    auto* text = new QLabel(QString::number(code), row);
    text->setObjectName(QStringLiteral("code"));
    // Keeps the code on the left and its digits in order even when the rest of the screen runs
    // from right to left.
    text->setLayoutDirection(Qt::LeftToRight);
    line->addWidget(number);
    line->addWidget(text, 1);
    if (button) {
        // The button is made without a parent by the caller. From here the row owns it and takes
        // it along when it is deleted.
        button->setParent(row);
        button->setAutoRaise(true);
        line->addWidget(button);
    }
    return row;
}

} // namespace

Multibarcode::Multibarcode(qint64 productId, QWidget* parent)
    : QWidget(parent)
    , m_productId(productId)
{
    setObjectName(QStringLiteral("Multibarcode"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(sectionparts::titleBar(S::catalogue_manageBarcodes(), QStringLiteral("assets/br.png"), 40, this));

    auto* cards = new QHBoxLayout;
    cards->setContentsMargins(16, 12, 16, 16);
    cards->setSpacing(16);

    QFrame* entryCard = card(this);
    auto* entryColumn = new QVBoxLayout(entryCard);
    // Left empty until the product has been read at the end of the constructor; it stays empty if
    // that read fails or finds nothing.
    m_heading = bold(QString(), entryCard, 4);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setAlignment(Qt::AlignCenter);
    entryColumn->addWidget(m_heading);
    m_entry = new BarcodeAwareTextField(nullptr, entryCard);
    m_entry->setObjectName(QStringLiteral("barcodeEntry"));
    m_entry->setPlaceholderText(S::catalogue_enterBarcode());
    m_entry->setAlignment(Qt::AlignCenter);
    m_entry->setMinimumHeight(40);
    m_entry->setInputMethodHints(Qt::ImhDigitsOnly);
    m_entry->addAction(QIcon(icons::pixmap(icons::Glyph::NumberSign, 22, QColor(0x45, 0x5a, 0x64))),
                       QLineEdit::TrailingPosition);
    // textEdited is sent for the user's typing and not for setText(), so writing the filtered text
    // back does not call this again. The handler uses labels and lists created further down, which
    // exist by the time anyone can type.
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString digits = productform::barcodeFieldText(typed);
        if (digits != typed)
            m_entry->setText(digits);
        // Typing starts a new round, so the error for the last entry and the codes refused by the
        // last save both disappear.
        m_entryError->hide();
        m_showRejected = false;
        m_rejected.clear();
        showRejected();
    });
    connect(m_entry, &QLineEdit::returnPressed, this, &Multibarcode::enter);
    entryColumn->addWidget(m_entry);
    m_entryError = new QLabel(S::notANumber(), entryCard);
    m_entryError->setObjectName(QStringLiteral("entryError"));
    m_entryError->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_entryError->hide();
    entryColumn->addWidget(m_entryError);
    m_pendingList = new QVBoxLayout;
    entryColumn->addLayout(m_pendingList);
    entryColumn->addStretch(1);
    auto* saveButton = new QPushButton(S::catalogue_saveBarcodes(), entryCard);
    saveButton->setObjectName(QStringLiteral("saveBarcodes"));
    // Enter in the entry field has to add the code, not press this button. Without focus of its
    // own, the button also leaves the cursor in the entry when it is clicked.
    saveButton->setAutoDefault(false);
    saveButton->setFocusPolicy(Qt::NoFocus);
    saveButton->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-weight: bold;"
                                             " border-radius: 8px; padding: 10px; }"));
    connect(saveButton, &QPushButton::clicked, this, &Multibarcode::save);
    entryColumn->addWidget(saveButton);

    m_rejectedBox = new QWidget(entryCard);
    m_rejectedBox->setObjectName(QStringLiteral("rejectedBox"));
    auto* rejectedColumn = new QVBoxLayout(m_rejectedBox);
    auto* rejectedTitle = bold(S::catalogue_rejectedBarcodes(), m_rejectedBox, 0);
    rejectedTitle->setStyleSheet(QStringLiteral("color: #c62828;"));
    rejectedColumn->addWidget(rejectedTitle);
    auto* scroll = new QScrollArea(m_rejectedBox);
    // A long list of refused codes scrolls inside this height instead of stretching the card.
    scroll->setFixedHeight(150);
    scroll->setWidgetResizable(true);
    auto* rejectedHolder = new QWidget(scroll);
    m_rejectedList = new QVBoxLayout(rejectedHolder);
    m_rejectedList->setAlignment(Qt::AlignTop);
    scroll->setWidget(rejectedHolder);
    rejectedColumn->addWidget(scroll);
    entryColumn->addWidget(m_rejectedBox);

    QFrame* currentCard = card(this);
    auto* currentColumn = new QVBoxLayout(currentCard);
    currentColumn->addWidget(bold(S::catalogue_currentBarcodes(), currentCard));
    m_currentList = new QVBoxLayout;
    currentColumn->addLayout(m_currentList);
    currentColumn->addStretch(1);
    auto* info = new QHBoxLayout;
    auto* infoIcon = new QLabel(currentCard);
    infoIcon->setPixmap(icons::pixmap(icons::Glyph::Info, 20, QColor(0x19, 0x76, 0xd2)));
    info->addWidget(infoIcon);
    info->addWidget(new QLabel(S::catalogue_deleteBarcodeHint(), currentCard), 1);
    currentColumn->addLayout(info);

    cards->addWidget(entryCard, 1);
    cards->addWidget(currentCard, 1);
    page->addLayout(cards, 1);

    if (auto product = catalogue::productById(pos::sqldb(), productId); product && product.value())
        m_heading->setText(catalogue::barcodesHeading(*product.value()));
    // These come last because they fill layouts and show widgets created above. showCurrent() also
    // sets the count that deleteCurrent() relies on.
    showPending();
    showRejected();
    showCurrent();
    m_entry->setFocus();
}

// Three outcomes: a code that is too long shows the error and keeps the text, an empty entry
// changes nothing, and any other result clears the field and draws the list again. The focus
// returns to the field in all cases, so the next code can follow directly.
void Multibarcode::enter()
{
    using catalogue::PendingEntry;
    const PendingEntry entered = catalogue::addPending(m_pending, m_entry->text());
    if (entered == PendingEntry::TooLong) {
        // The text stays for the user to correct.
        m_entryError->show();
    } else if (entered != PendingEntry::Empty) {
        m_entry->clear();
        showPending();
    }
    m_entry->setFocus();
}

// The position counts from 0 while the rows are numbered from 1, so the button beside number 3
// passes 2. A position outside the list is ignored.
void Multibarcode::removePending(int position)
{
    if (position < 0 || position >= m_pending.size())
        return;
    m_pending.removeAt(position);
    showPending();
}

void Multibarcode::save()
{
    // The result of the previous save is dropped first, so that a failure below cannot leave old
    // refused codes on the screen.
    m_rejected.clear();
    m_showRejected = false;
    auto refused = catalogue::saveBarcodes(pos::sqldb(), m_productId, m_pending);
    if (!refused) {
        // m_pending is untouched on failure, so the user can press save again without entering the
        // codes anew.
        snackbar::showError(this, refused.failure().userText());
        showRejected();
        return;
    }
    m_rejected = refused.value();
    m_showRejected = !m_rejected.isEmpty();
    // Emptied even when some codes were refused. With three pending and one refused, the pending
    // list becomes empty and the refused one is shown in the box below.
    m_pending.clear();
    showPending();
    showRejected();
    showCurrent();
    m_entry->setFocus();
}

// Works with the count from the last showCurrent(). If that read failed the count is 0, and
// nothing can be deleted either.
void Multibarcode::deleteCurrent(qint64 code)
{
    // A product keeps at least one code here.
    if (m_currentCount <= 1)
        return;
    if (!catalogueui::confirmDelete(this, S::cashbox_confirmDelete(),
                                    S::catalogue_deleteBarcodeQuestion()))
        return;
    auto deleted = catalogue::deleteBarcode(pos::sqldb(), m_productId, code);
    if (!deleted)
        snackbar::showError(this, deleted.failure().userText());
    // Read again after a failure too, so that the list shows what is really stored.
    showCurrent();
}

void Multibarcode::showPending()
{
    clear(m_pendingList);
    if (m_pending.isEmpty()) {
        auto* none = new QLabel(S::catalogue_noBarcodesAdded(), this);
        none->setObjectName(QStringLiteral("noPending"));
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color: #78909c;"));
        m_pendingList->addWidget(none);
        return;
    }
    for (int i = 0; i < m_pending.size(); ++i) {
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("removePending"));
        remove->setIcon(icons::pixmap(icons::Glyph::Close, 18, QColor(0x75, 0x75, 0x75)));
        // The index is captured by value and is right only until the list changes. Removing
        // position 0 moves the others down by one, which is why removePending() rebuilds all rows.
        connect(remove, &QToolButton::clicked, this, [this, i] { removePending(i); });
        QWidget* row = codeRow(i + 1, m_pending.at(i), remove, this);
        row->setObjectName(QStringLiteral("pendingRow"));
        m_pendingList->addWidget(row);
    }
}

void Multibarcode::showRejected()
{
    clear(m_rejectedList);
    for (qint64 code : std::as_const(m_rejected)) {
        // Made without a parent; adding it to the list's layout gives it one.
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        auto* icon = new QLabel(row);
        icon->setPixmap(icons::pixmap(icons::Glyph::Warning, 18, QColor(0xc6, 0x28, 0x28)));
        auto* text = new QLabel(QString::number(code), row);
        text->setObjectName(QStringLiteral("rejectedCode"));
        line->addWidget(icon);
        line->addWidget(text, 1);
        m_rejectedList->addWidget(row);
    }
    // Visibility follows the flag, which save() sets only when codes were refused.
    m_rejectedBox->setVisible(m_showRejected);
}

void Multibarcode::showCurrent()
{
    clear(m_currentList);
    auto rows = catalogue::productBarcodes(pos::sqldb(), m_productId);
    // This count is the guard for deleteCurrent(), so it must be set on every path, before the
    // early return for an empty list.
    m_currentCount = rows ? int(rows.value().size()) : 0;
    if (m_currentCount == 0) {
        auto* none = new QLabel(S::catalogue_noBarcodes(), this);
        none->setAlignment(Qt::AlignCenter);
        m_currentList->addWidget(none);
        return;
    }
    int position = 0;
    for (const Row& r : rows.value()) {
        const qint64 code = r.integer(QStringLiteral("barcode"));
        auto* bin = new QToolButton;
        bin->setObjectName(QStringLiteral("deleteCode"));
        bin->setIcon(icons::pixmap(icons::Glyph::DeleteForever, 20, QColor(0xd3, 0x2f, 0x2f)));
        // Captures the code itself rather than its position, so the button deletes the right one
        // whatever its place in the list.
        connect(bin, &QToolButton::clicked, this, [this, code] { deleteCurrent(code); });
        QWidget* row = codeRow(++position, code, bin, this);
        row->setObjectName(QStringLiteral("currentRow"));
        m_currentList->addWidget(row);
    }
}
