#include "ui/widgets/tablerows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace tablerows {

bool rowKeys(QEvent* event, const QTableView* table, const std::function<void(int)>& onDelete,
             const std::function<void(int)>& onEnter)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
        onDelete(current.row());
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        onEnter(current.row());
        return true;
    }
    return false;
}

void shareColumns(QTableView* table, std::initializer_list<int> parts)
{
    const int w = table->viewport()->width();
    int used = 0;
    int c = 0;
    for (int part : parts) {
        table->setColumnWidth(c++, w * part / 90);
        used += w * part / 90;
    }
    table->setColumnWidth(c, std::max(0, w - used));
}

} // namespace tablerows
