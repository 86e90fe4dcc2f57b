#pragma once

#include "domain/parties/voucherreprint.h"
#include "ui/widgets/icons.h"

#include <QSize>
#include <QStyledItemDelegate>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;

// The views and cells of the party lists.
namespace partycells {

// A list of whole rows: one row selected at a time, no editing, no grid,
// alternating rows of `rowHeight`, fixed columns the screen sizes, no
// horizontal scrolling, long texts cut with an ellipsis.
void setUpList(QTableView* view, int rowHeight);

// The search field of a party page: its magnifier in front, at least 40
// high, the text in the middle when `centred`; `pointSize` 0 keeps the
// field's own size.
QLineEdit* searchField(QWidget* parent, bool centred = false, int pointSize = 0);

// The button of a party page that opens `menu` at a tap: `glyph` at 28
// points in the lists' ink, no frame until hovered, with the least size
// `minimum` and the style sheet `style` where they are given.
QToolButton* menuButton(QWidget* parent, const QString& name, icons::Glyph glyph, QMenu* menu,
                        const QSize& minimum = {}, const QString& style = {});

// The menu of a party page, named `name`: its entries, in this order, run
// `report` and reprint a receipt or a payment voucher of `party` by its
// number; each entry holds its place as data. The page names them.
QMenu* reportMenu(QWidget* page, const QString& name, const QString& style, voucherreprint::Party party,
                  std::function<void()> report);

// The text an empty party list shows in its place: large, in the middle.
QLabel* emptyText(QWidget* parent, const QString& text);

// The grey bar at the foot of a party list page; `row` receives the row
// that holds its figures and buttons.
QWidget* footBar(QWidget* page, QHBoxLayout*& row);

// Lays a party list page out: the title bar, the search with its menu
// button beside it over the list, and the foot bar.
void layOutPage(QWidget* page, QWidget* titleBar, QWidget* search, QWidget* menuButton, QWidget* list,
                QWidget* foot);

// Calls `chosen` with the cell tapped, or with the current cell when Return
// or Enter is pressed on the view: how a row of a party list is opened.
void onRowChosen(QTableView* view, std::function<void(const QModelIndex&)> chosen);

// A cell that is a button: its icon in the middle of the cell, at most
// `side` points.
class IconCell : public QStyledItemDelegate {
public:
    IconCell(icons::Glyph glyph, const QColor& color, QObject* parent = nullptr, int side = 28);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    icons::Glyph m_glyph;
    QColor m_color;
    int m_side;
};

// The delete cell: a red bin.
class DeleteCell : public IconCell {
public:
    explicit DeleteCell(QObject* parent = nullptr);
};

// The menu cell of a row with actions: three dots.
class MenuCell : public IconCell {
public:
    explicit MenuCell(QObject* parent = nullptr);
};

// A phone number or an amount: read left to right in an Arabic screen too.
class LeftToRightCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// An amount on a rounded box of its colour (the row's foreground colour):
// bold, centred, read left to right, the box filled with the colour at a
// tenth of its strength and framed with it at three tenths.
class AmountCell : public QStyledItemDelegate {
public:
    explicit AmountCell(QObject* parent = nullptr, int pointSize = 14);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_pointSize;
};

} // namespace partycells
