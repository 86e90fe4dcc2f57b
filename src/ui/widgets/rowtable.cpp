#include "ui/widgets/rowtable.h"

#include <QHeaderView>
#include <QTableView>

namespace rowtable {

void setUp(QTableView* view, int rowHeight)
{
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = view->horizontalHeader();
    header->setFixedHeight(rowHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
}

void placeOverSection(QHeaderView* header, QWidget* control, int column, int margin)
{
    const int x = header->sectionViewportPosition(column);
    const int width = header->sectionSize(column);
    if (margin < 0) {
        const QSize box = control->sizeHint();
        control->setGeometry(x + (width - box.width()) / 2, (header->height() - box.height()) / 2, box.width(),
                             box.height());
        return;
    }
    control->setGeometry(x + margin, margin, qMax(0, width - 2 * margin), qMax(0, header->height() - 2 * margin));
}

} // namespace rowtable
