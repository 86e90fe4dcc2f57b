/*
 * Paints one product as a card in a grid cell. paint() takes the product from the
 * ProductPagesModel behind the index, centres the card with cardRect() and works downwards through
 * picture, name and price with equal gaps. Cells without a readable product stay blank.
 */
#include "ui/products/productcarddelegate.h"

#include "domain/counter/productcards.h"
#include "domain/counter/productpanellayout.h"
#include "ui/products/productpagesmodel.h"
#include "ui/products/productthumbnails.h"
#include "ui/widgets/elidedtext.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int pictureSize = 80;

// Sized in pixels, as the card is, so the text keeps its proportion to the fixed boxes whatever
// the screen's dpi.
QFont cardFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

ProductCardDelegate::ProductCardDelegate(PriceText priceText, bool showImages, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_priceText(std::move(priceText))
    , m_showImages(showImages)
{
}

QRect ProductCardDelegate::cardRect(const QRect& cell)
{
    using Layout = counter::ProductPanelLayout;
    // Shrinks the card when the cell is too small and keeps at least one pixel free on each side.
    // With a card of 120 x 150, a cell of 125 x 156 holds it in full, 2 from the left and 3 from
    // the top; a cell of 100 x 125 holds a card of 98 x 123.
    const int w = qMin(Layout::cardWidth, cell.width() - 2);
    const int h = qMin(Layout::cardHeight, cell.height() - 2);
    return QRect(cell.left() + (cell.width() - w) / 2, cell.top() + (cell.height() - h) / 2, w, h);
}

QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    using Layout = counter::ProductPanelLayout;
    return QSize(Layout::cardWidth + Layout::cardGap, Layout::cardHeight + Layout::cardGap);
}

void ProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Needs the model itself: with a proxy model in between the cast gives null and nothing is
    // painted.
    const auto* model = qobject_cast<const ProductPagesModel*>(index.model());
    if (!model || model->placeOf(index) >= model->count())
        return;
    const Row product = model->product(index);
    if (product.isEmpty())
        return;

    // The view uses one painter for many cells, so every change of pen, brush and font is undone
    // by the restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(hovered ? QColor(0x42, 0xa5, 0xf5) : QColor(0xcf, 0xd8, 0xdc), 1));
    painter->setBrush(Qt::white);
    // Half a pixel inwards, so that the border one pixel wide falls on whole pixels.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);

    const QFont nameFont = cardFont(14);
    const QFontMetrics nameMetrics(nameFont);
    const int nameHeight = nameMetrics.lineSpacing() * 2;
    const int priceHeight = nameMetrics.height() + 6;
    // Four gaps: above the picture, between the parts and below the price. In a card 150 high with
    // a name height of 34 and a price height of 23, 13 pixels remain and each gap is 3.
    const int gap = qMax(2, (card.height() - pictureSize - nameHeight - priceHeight) / 4);

    int y = card.top() + gap;
    const QRect picture(card.left() + (card.width() - pictureSize) / 2, y, pictureSize, pictureSize);
    if (m_showImages) {
        const QPixmap pixmap = productthumbnails::of(product.integer(QStringLiteral("product_id")), pictureSize);
        painter->drawPixmap(picture.left() + (pictureSize - pixmap.width()) / 2,
                            picture.top() + (pictureSize - pixmap.height()) / 2, pixmap);
    }
    // The picture's space is passed over even when pictures are off, so name and price keep their
    // height on the card.
    y += pictureSize + gap;

    painter->setFont(nameFont);
    painter->setPen(QColor(0x21, 0x21, 0x21));
    elidedtext::drawCentred(*painter, QRect(card.left() + 4, y, card.width() - 8, nameHeight), counter::cardName(product),
                            2);
    y += nameHeight + gap;

    const QString price = m_priceText ? m_priceText(product) : QString();
    if (!price.isEmpty()) {
        // 8 pixels of padding on each side of the text, but never wider than the card less 8; a
        // longer price is elided.
        const int width = qMin(card.width() - 8, nameMetrics.horizontalAdvance(price) + 16);
        const QRect box(card.left() + (card.width() - width) / 2, y, width, priceHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xe3, 0xf2, 0xfd));
        painter->drawRoundedRect(box, 6, 6);
        painter->setPen(QColor(0xd3, 0x2f, 0x2f));
        painter->drawText(box, Qt::AlignCenter, nameMetrics.elidedText(price, Qt::ElideRight, box.width() - 4));
    }
    painter->restore();
}
