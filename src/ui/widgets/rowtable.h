#pragma once

class QHeaderView;
class QTableView;
class QWidget;

// The row tables of the catalogue and stock pages.
namespace rowtable {

// Rows of `rowHeight` under a bold header of the same height; no selection
// and no editing (a tap on a cell is the page's to handle); columns of the
// widths the page gives them; scrolled by pixel; one line per cell.
void setUp(QTableView* view, int rowHeight);

// Puts a control of the page (a tick box, a button) over the header's
// section `column`: centred at its own size, or, with `margin`, filling the
// section less that margin on every side.
void placeOverSection(QHeaderView* header, QWidget* control, int column, int margin = -1);

} // namespace rowtable
