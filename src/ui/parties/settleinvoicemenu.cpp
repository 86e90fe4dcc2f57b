/*
 * Builds the menu of one sales invoice out of a table of looks. The constructor walks the Item
 * values, makes a button from the table row with the same index and connects its click to the
 * caller's callback, passing the menu and the item. A choice does not close the menu here; that is
 * up to the callback.
 */
#include "ui/parties/settleinvoicemenu.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// Each item's object name, icon, icon colour and label, in Item order.
struct ItemLook {
    const char* objectName;
    icons::Glyph glyph;
    QColor color;
    // A function and not a text, because the table is built once for the whole program while the
    // label is asked for each time a menu is made.
    QString (*label)();
};

// Rows are found by Item value: Return is 3 and takes the fourth row. A new item needs its row at
// the same place; a missing one would leave a null label function at the end, which menuItem
// calls.
const ItemLook looks[SettleInvoiceMenu::ItemCount] = {
    {"view", icons::Glyph::Receipt, QColor(0xC6, 0x28, 0x28), &S::ViewInvoice},
    {"print", icons::Glyph::Notes, QColor(0x2E, 0x7D, 0x32), &S::PrintInvoice},
    {"edit", icons::Glyph::Pencil, QColor(0x15, 0x65, 0xC0), &S::EditInvoice},
    {"return", icons::Glyph::Undo, QColor(0xEF, 0x6C, 0x00), &S::ReturnInvoice},
    {"cancel", icons::Glyph::Close, QColor(0x8E, 0x00, 0x00), &S::Canceltheinvoice},
};

// `_TasdidfactsState._buildMenuItem`: the icon, the label and a forward
// arrow on one line.
QPushButton* menuItem(QWidget* parent, SettleInvoiceMenu::Item item)
{
    const ItemLook& look = looks[item];
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(look.objectName));
    button->setAutoDefault(false);
    button->setMinimumHeight(52);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"
                                         "QPushButton:focus, QPushButton:hover { background: #e0e0e0; }"));
    // A push button places only one icon and its text by itself, so the line is made of three
    // labels in a layout on a button without text.
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 6, 16, 6);
    auto* icon = new QLabel(button);
    icon->setPixmap(icons::pixmap(look.glyph, 26, look.color));
    auto* label = new QLabel(look.label(), button);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; color: #263238; background: transparent; }"));
    auto* arrow = new QLabel(button);
    // The arrow points the way the line reads.
    QPixmap forward = icons::pixmap(icons::Glyph::Forward, 18, QColor(0x90, 0xa4, 0xae));
    // A right-to-left layout reverses the order of the labels but not the picture in them, so the
    // arrow is mirrored by hand.
    if (button->isRightToLeft())
        forward = forward.transformed(QTransform().scale(-1, 1));
    arrow->setPixmap(forward);
    for (QLabel* l : {icon, arrow})
        l->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    // Mouse events pass through the labels to the button, which makes the whole line one target
    // for clicks and hovering.
    for (QLabel* l : {icon, label, arrow})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addSpacing(10);
    // The label takes all spare width, which pushes the arrow to the far end.
    row->addWidget(label, 1);
    row->addWidget(arrow);
    return button;
}

} // namespace

SettleInvoiceMenu::SettleInvoiceMenu(QWidget* context, qint64 factId,
                                     std::function<void(SettleInvoiceMenu&, Item)> chosen, bool withPrint)
    : OverlayDialog(context, 90)
    , m_factId(factId)
{
    setObjectName(QStringLiteral("invoiceMenu"));
    panel()->setFixedWidth(420);
    panel()->setStyleSheet(QStringLiteral("QFrame { background: #f5f5f5; border-radius: 14px; }"));

    auto* title = new QLabel(S::invoicenumber() + QLatin1Char(' ') + QString::number(factId), panel());
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    // The upper corners repeat the panel's radius of 14; square ones would paint blue over the
    // panel's rounded corners.
    title->setStyleSheet(QStringLiteral("QLabel { background: #1565c0; color: white; font-size: 15pt;"
                                        " font-weight: bold; border-top-left-radius: 14px;"
                                        " border-top-right-radius: 14px; padding: 12px; }"));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(title);
    for (int i = 0; i < ItemCount; ++i) {
        // Skipping comes before the separator is added, so a menu without print has no doubled
        // line: four items and three lines instead of five and four. The slot in m_items stays
        // null.
        if (i == Print && !withPrint)
            continue;
        // View has index 0 and is not skipped, so the first item has no separator right under the
        // title.
        if (i > 0) {
            auto* line = new QFrame(panel());
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("QFrame { background: #d5d5d5; border-radius: 0; }"));
            column->addWidget(line);
        }
        const auto item = Item(i);
        m_items[i] = menuItem(panel(), item);
        column->addWidget(m_items[i]);
        // The item is captured by value, as the loop counter moves on. Each handler keeps its own
        // copy of the callback, and an empty one makes the click do nothing.
        connect(m_items[i], &QPushButton::clicked, this, [this, chosen, item] {
            if (chosen)
                chosen(*this, item);
        });
    }
    // View is in the menu with or without print, so this pointer is set.
    m_items[View]->setFocus();
}
