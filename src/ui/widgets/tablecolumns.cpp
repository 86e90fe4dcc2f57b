#include "ui/widgets/tablecolumns.h"

#include <QScrollBar>
#include <QTableView>

namespace tablecolumns {

void shareWidth(QTableView* view, const QList<int>& weights, int fixedLast)
{
    const int columns = int(weights.size()) + (fixedLast > 0 ? 1 : 0);
    // A bar the view always keeps takes its room also before it first shows
    // (a view laid out while its screen is still hidden).
    const QScrollBar* bar = view->verticalScrollBar();
    const bool barShown = view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || bar->isVisibleTo(view);
    const int scrollBar = barShown ? bar->sizeHint().width() : 0;
    const int free = qMax(0, view->width() - view->frameWidth() * 2 - scrollBar - fixedLast);
    int shares = 0;
    for (int c = 0; c < weights.size(); ++c) {
        if (!view->isColumnHidden(c))
            shares += weights.at(c);
    }
    if (shares == 0)
        return;
    int used = 0;
    int last = -1;
    for (int c = 0; c < weights.size(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int w = free * weights.at(c) / shares;
        view->setColumnWidth(c, w);
        used += w;
        last = c;
    }
    // The rounding's leftover goes to the last shown column.
    if (last >= 0)
        view->setColumnWidth(last, view->columnWidth(last) + free - used);
    if (fixedLast > 0)
        view->setColumnWidth(columns - 1, fixedLast);
}

} // namespace tablecolumns
