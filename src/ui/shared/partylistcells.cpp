/*
 * Sets up a table for picking whole rows and supplies delegates that draw on top of, or adjust,
 * the standard cell.
 */
#include "ui/shared/partylistcells.h"

#include "ui/shared/icons.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace partycells {

void setUpList(QTableView* view, int rowHeight)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideRight);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setHighlightSections(false);
    // With no bar, the column widths the screen sets have to fit the view.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DeleteCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Leaves 4 pixels above and below in low rows: a cell 30 high gets a 22-pixel bin, one 48 high
    // gets 28.
    const int side = qMin(28, option.rect.height() - 8);
    const QRect box(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
    painter->drawPixmap(box, icons::pixmap(icons::Glyph::DeleteForever, side, QColor(0xC62828)));
}

void LeftToRightCell::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The direction is changed after the base call, in the option that is used for drawing this
    // cell alone.
    QStyledItemDelegate::initStyleOption(option, index);
    option->direction = Qt::LeftToRight;
}

} // namespace partycells
