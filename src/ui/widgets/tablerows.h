#pragma once

#include <functional>
#include <initializer_list>

class QEvent;
class QTableView;

// What the list tables share of their keys and their widths.
namespace tablerows {

// The keys of a list table's current row: Delete runs `onDelete`, Enter
// `onEnter`, each with the row; gives whether `event` was one of them. With
// no current row the keys are left to the table.
bool rowKeys(QEvent* event, const QTableView* table, const std::function<void(int)>& onDelete,
             const std::function<void(int)>& onEnter);

// The first columns take `parts` shares of the width, each part a ninetieth;
// the column after them takes what is left.
void shareColumns(QTableView* table, std::initializer_list<int> parts);

} // namespace tablerows
