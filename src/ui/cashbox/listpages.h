#pragma once

#include <QString>

class QLabel;
class QTableView;
class QWidget;

// The pages the cash-box lists (movements, expenses, vouchers) show in
// place of their table: loading, failed, empty; and the look of their two
// list buttons.
namespace listpages {

// A centred label of `points` in `color`.
QLabel* centredText(const QString& text, int points, const QString& color, QWidget* parent);

// A page of a first line and a smaller second one in the middle, named
// `name`; `icon` above them when it is not null.
QWidget* messagePage(QWidget* parent, const QString& name, const QString& first, const QString& second,
                     QLabel* icon = nullptr);

// A turning progress bar over `text`, named "loadingView".
QWidget* loadingPage(QWidget* parent, const QString& text);

// The button of the list shown is filled green with white text; the other
// is outlined.
QString listButtonStyle(bool shown);

// The tables of the lists: alternate rows on light grey, one row selected
// at a time, nothing edited, rows three lines high (room for a statement of
// three lines), columns sharing the width evenly under a bold header on
// `headerGround`.
void setUpListTable(QTableView* table, const QString& headerGround);

} // namespace listpages
