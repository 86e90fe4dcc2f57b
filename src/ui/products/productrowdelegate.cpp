/*
 * Paints one product of a list across the full width of its row. paint() reads the product through
 * the ProductPagesModel and walks along the row with one offset, counted from the start side;
 * fromStart() turns it into a screen rectangle, so the same steps serve both reading directions.
 */
#include "ui/products/productrowdelegate.h"

#include "base/money.h"
#include "domain/catalogue/productrecord.h"
#include "ui/products/allproductslist.h"
#include "ui/products/productpagesmodel.h"
#include "ui/products/productthumbnails.h"
#include "ui/widgets/elidedtext.h"

#include <QPainter>

namespace {

constexpr int pictureSize = 80;

// A rectangle laid out from the start side, on the screen.
QRect fromStart(const QRect& row, int start, int width, int height, Qt::LayoutDirection direction)
{
    // right() of a QRect is its last pixel, hence the + 1 below. In a row 1000 wide from 0, a box
    // 136 wide at start 4 covers 4 to 139 from left to right, and begins at 860 from right to
    // left.
    const int top = row.top() + (row.height() - height) / 2;
    if (direction == Qt::RightToLeft)
        return QRect(row.right() + 1 - start - width, top, width, height);
    return QRect(row.left() + start, top, width, height);
}

// Measures and draws with the painter's current font, so the caller sets that first.
void drawChip(QPainter& p, const QRect& box, const QColor& ground, const QString& text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(box, 8, 8);
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.drawText(box, Qt::AlignCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, box.width() - 4));
}

} // namespace

ProductRowDelegate::ProductRowDelegate(PriceText priceText, bool showImages, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_priceText(std::move(priceText))
    , m_showImages(showImages)
{
}

QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), AllProductsList::rowHeight);
}

void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ProductPagesModel*>(index.model());
    if (!model)
        return;
    const Row product = model->product(index);
    if (product.isEmpty())
        return;
    // The chosen row is the one given to setSelected(), not the view's own selection.
    const bool selected = index.row() == m_selected;
    // Kept 2 pixels clear of the parting lines, which are drawn on the full cell.
    const QRect row = option.rect.adjusted(0, 2, 0, -2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selected) {
        painter->setPen(QPen(QColor(0x21, 0x96, 0xf3), 2));
        painter->setBrush(QColor(0x21, 0x96, 0xf3, 26));
        painter->drawRect(QRectF(row).adjusted(1, 1, -1, -1));
    }
    painter->setPen(QPen(Qt::black, 0.5));
    painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    // The four parts, spread over the row from the start side.
    const int nameWidth = m_windowWidth / 10;
    const int chipWidth = m_windowWidth / 20;
    const int pictureWidth = pictureSize;
    const int used = nameWidth + pictureWidth + 2 * chipWidth;
    // What the parts leave is shared among the three gaps between them, with 4 pixels kept at
    // either end. For a window of 1366 and a row of 1000, the parts take 136 + 80 + 2 x 68 = 352,
    // so each gap is (1000 - 352 - 8) / 3 = 213 and the parts start at 4, 353, 646 and 927.
    const int gap = qMax(4, (row.width() - used - 8) / 3);
    const Qt::LayoutDirection direction = option.direction;
    int at = 4;

    QFont name;
    name.setPixelSize(16);
    name.setWeight(selected ? QFont::Bold : QFont::Medium);
    painter->setFont(name);
    painter->setPen(selected ? QColor(0x15, 0x65, 0xc0) : QColor(Qt::black));
    const QRect nameBox = fromStart(row, at, nameWidth, row.height() - 8, direction);
    elidedtext::drawCentred(*painter, nameBox,
                            catalogue::displayName(product.text(QStringLiteral("product_name")),
                                                   product.text(QStringLiteral("price_unit"))),
                            3);
    at += nameWidth + gap;

    if (m_showImages) {
        const QPixmap picture = productthumbnails::of(product.integer(QStringLiteral("product_id")), pictureSize);
        const QRect box = fromStart(row, at, pictureSize, pictureSize, direction);
        painter->drawPixmap(box.left() + (pictureSize - picture.width()) / 2,
                            box.top() + (pictureSize - picture.height()) / 2, picture);
    }
    // Moves on even when pictures are off, so the chips stay in the same columns.
    at += pictureWidth + gap;

    QFont chip;
    chip.setPixelSize(14);
    chip.setBold(true);
    painter->setFont(chip);
    drawChip(*painter, fromStart(row, at, chipWidth, 32, direction), QColor(0xff, 0xf9, 0xc4),
             money::quantityText(product.real(QStringLiteral("product_quantity"))));
    at += chipWidth + gap;
    // Without a price function the chip is still drawn, only empty.
    drawChip(*painter, fromStart(row, at, chipWidth, 32, direction), QColor(0xc8, 0xe6, 0xc9),
             m_priceText ? m_priceText(product) : QString());
    painter->restore();
}
