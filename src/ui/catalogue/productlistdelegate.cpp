/*
 * Paints the cells of the product list by column. `paint` asks the model which column a cell is
 * in: the name goes to `paintName`, a column that `iconFor` has a pixmap for gets the style's item
 * panel with the icon centred on it, and the rest falls back to the base delegate. Icons are made
 * again at each paint from the row's current values, so nothing is cached here.
 */
#include "ui/catalogue/productlistdelegate.h"

#include "ui/catalogue/producttablemodel.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/substringcoloredtext.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

using Column = ProductTableModel::Column;

constexpr int iconSize = 24;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    // An option can come without a widget; the application's style stands in then.
    return option.widget ? option.widget->style() : QApplication::style();
}

// Joins ten points around (12, 12), 36 degrees apart, with the radius going 11, 4.6, 11 and so on.
// The sine is subtracted because y grows downwards: point 0 lands at (12, 1), the upper tip, and
// point 5 at (12, 16.6), the lower notch.
QPixmap star(const QColor& color)
{
    QPixmap pm(iconSize, iconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 11.0 : 4.6;
        const double a = M_PI / 2 + i * M_PI / 5;
        const QPointF point(12 + r * std::cos(a), 12 - r * std::sin(a));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    p.fillPath(path, color);
    return pm;
}

// A circle crossed by a bar.
QPixmap block(const QColor& color)
{
    QPixmap pm(iconSize, iconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.6));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.drawLine(QPointF(6.5, 17.5), QPointF(17.5, 6.5));
    return pm;
}

// Bars of a barcode.
QPixmap bars(const QColor& color)
{
    QPixmap pm(iconSize, iconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const int widths[] = {2, 1, 3, 1, 2, 1, 1, 3, 2};
    int x = 2;
    for (int i = 0; i < 9; ++i) {
        // Even entries are bars, odd ones gaps, each followed by one more pixel: the first bar
        // starts at x 2, the second at 7.
        if (i % 2 == 0)
            p.fillRect(x, 4, widths[i], 16, color);
        x += widths[i] + 1;
    }
    return pm;
}

// A null pixmap means the column has no icon, which `paint` relies on to choose the base drawing.
QPixmap iconFor(Column column, const Row& row)
{
    switch (column) {
    case Column::Favourite:
        return star(row.integer(QStringLiteral("isfav")) == 1 ? QColor(0xfb, 0xc0, 0x2d) : QColor(0x9e, 0x9e, 0x9e));
    case Column::Barcodes:
        return bars(QColor(0x37, 0x47, 0x4f));
    case Column::Freeze:
        return block(row.integer(QStringLiteral("state")) == 0 ? QColor(0x19, 0x76, 0xd2) : QColor(0xd3, 0x2f, 0x2f));
    case Column::Edit:
        return icons::pixmap(icons::Glyph::Pencil, iconSize, QColor(0x2e, 0x7d, 0x32));
    case Column::Delete:
        return icons::pixmap(icons::Glyph::DeleteForever, iconSize, QColor(0xd3, 0x2f, 0x2f));
    default:
        return {};
    }
}

} // namespace

ProductListDelegate::ProductListDelegate(const ProductTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

void ProductListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Row and column are looked up in `m_model` directly, so the view must show that model itself,
    // with no sorting or filtering proxy between.
    const Column column = m_model->columnAt(index.column());
    if (column == Column::Name) {
        paintName(painter, option, index);
        return;
    }
    const QPixmap icon = iconFor(column, m_model->rows().value(index.row()));
    if (icon.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    styleOf(opt)->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    // For a 40 by 40 cell at the origin the centre is (19, 19), so the icon starts at (7, 7).
    const QRect target(option.rect.center() - QPoint(iconSize / 2, iconSize / 2), QSize(iconSize, iconSize));
    painter->drawPixmap(target, icon);
}

void ProductListDelegate::paintName(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    SubstringColoredText::paintMarkedCell(painter, opt, m_model->searchText(), Qt::AlignLeading | Qt::AlignVCenter, 8);
}
