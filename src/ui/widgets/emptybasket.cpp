/*
 * Builds a dialog with a tinted header, an icon, a message and an OK button inside one rounded
 * frame, and opens it without waiting for an answer. The message is styled before it is measured,
 * because the frame's fixed width comes from its text width, held between two shares of the
 * screen's width.
 */
#include "ui/widgets/emptybasket.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

void showemptbasket(QWidget* context, const QSize& screenSize)
{
    const QColor darkBlue(0x0D, 0x47, 0xA1);
    auto* dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("emptyBasket"));
    // No pointer to the dialog is kept after open() returns, so closing it has to delete it, and
    // its child widgets go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("emptyBasketFrame"));
    // The rule names this frame because QLabel derives from QFrame: a plain QFrame rule would draw
    // the border around the labels inside as well.
    frame->setStyleSheet(QStringLiteral("QFrame#emptyBasketFrame { border: 1.5px solid #90CAF9; border-radius: 16px; }"));

    auto* header = new QFrame(frame);
    header->setStyleSheet(QStringLiteral("QFrame { background: #FFE0B2; border-top-left-radius: 16px;"
                                         " border-top-right-radius: 16px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 16, 16);
    headerRow->addStretch(1);
    auto* cart = new QLabel(header);
    cart->setPixmap(icons::pixmap(icons::Glyph::Cart, 24, darkBlue));
    headerRow->addWidget(cart);
    auto* title = new QLabel(S::taxNotice(), header);
    title->setStyleSheet(QStringLiteral("QLabel { color: #0D47A1; font-size: 18px; font-weight: bold; }"));
    headerRow->addWidget(title);
    headerRow->addStretch(1);

    auto* body = new QWidget(frame);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(24, 24, 24, 24);
    bodyColumn->setSpacing(16);
    auto* crossed = new QLabel(body);
    crossed->setPixmap(icons::pixmap(icons::Glyph::RemoveCart, 48, Qt::red));
    bodyColumn->addWidget(crossed, 0, Qt::AlignHCenter);
    auto* text = new QLabel(S::Emptycart(), body);
    text->setObjectName(QStringLiteral("emptyBasketText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("QLabel { font-size: 20px; font-weight: 500; }"));
    bodyColumn->addWidget(text);
    // A tenth of the screen at least; wider as its text needs, up to two
    // fifths, where the text breaks into lines and the box grows down.
    text->ensurePolished();
    // The 20px font of the style sheet counts only once the label is polished; measured earlier,
    // the width would be that of the default font. The 2 is slack against an early line break.
    const int textWidth = text->fontMetrics().horizontalAdvance(text->text()) + 2;
    const int margins = bodyColumn->contentsMargins().left() + bodyColumn->contentsMargins().right() + 4;
    const int least = qMax(1, screenSize.width() / 10);
    // On a screen 1920 wide the bounds are 192 and 768: with margins of 52, a text width of 300
    // gives 352, and one of 900 gives 768 and wraps. The inner qMax keeps the upper bound from
    // falling below the lower one, which qBound requires.
    frame->setFixedWidth(qBound(least, textWidth + margins, qMax(least, screenSize.width() * 2 / 5)));

    auto* ok = new QPushButton(S::OK(), frame);
    ok->setFlat(true);
    ok->setStyleSheet(QStringLiteral("QPushButton { color: #0D47A1; }"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // Made without a parent; addLayout below passes it to the frame's column, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(header);
    column->addWidget(body);
    column->addLayout(buttons);
    auto* outer = new QVBoxLayout(dialog);
    outer->addWidget(frame);
    dialog->open();
}

} // namespace pos
