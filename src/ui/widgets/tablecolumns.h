#pragma once

#include <QList>

class QTableView;

namespace tablecolumns {

// Gives each shown column of `view` its share of the width by `weights`
// (one per column, in column order); a last column of `fixedLast` pixels
// keeps that width when it is not 0.
void shareWidth(QTableView* view, const QList<int>& weights, int fixedLast = 0);

} // namespace tablecolumns
