/*
 * Shows the cart and turns mouse input into signals that say which part of which row was meant. A
 * press starts a timer; if it runs out first, the row counts as held down, otherwise the release
 * stops it and the normal click follows. m_longPressed links the two paths, so one press never
 * gives both a hold and a tap. Column widths are shared out again on each resize and whenever the
 * optional columns change.
 */
#include "ui/scanning/carttableview.h"

#include "ui/scanning/carttablemodel.h"
#include "ui/widgets/tablecolumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyleHints>
#include <QTimer>

CartTableView::CartTableView(CartTableModel* model, QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("cartTable"));
    setModel(model);
    // The table never holds the focus: a scan keeps going to the search
    // field or to the reader.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setStyleSheet(QStringLiteral(
        "QTableView { background: #f5f7fa; border: none; }"
        "QTableView::item { border-right: 1px solid #e0e0e0; border-bottom: 1px solid #455a64;"
        " padding-left: 8px; padding-right: 8px; }"
        "QHeaderView::section { background: #e3f2fd; color: #0d47a1; font-weight: bold;"
        " border: none; border-right: 1px solid #bbdefb; }"));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(CartTableModel::rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(CartTableModel::rowHeight);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    // Clicks on the other header sections are ignored; there is no sorting.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == CartTableModel::Action)
            Q_EMIT clearTapped();
    });
    m_hold = new QTimer(this);
    m_hold->setSingleShot(true);
    // The platform's own press-and-hold time, so a hold feels the same as elsewhere.
    m_hold->setInterval(QApplication::styleHints()->mousePressAndHoldInterval());
    connect(m_hold, &QTimer::timeout, this, [this] {
        // Set before the signal, so that the flag already stands if a receiver keeps the event
        // loop running and the release arrives meanwhile.
        m_longPressed = true;
        Q_EMIT lineLongPressed(m_heldRow);
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Releasing a held row still makes the base class emit clicked. Without this check, a long
        // press on a price would also count as a price tap.
        if (m_longPressed)
            return;
        switch (index.column()) {
        case CartTableModel::Price:
            Q_EMIT priceTapped(index.row());
            return;
        case CartTableModel::Quantity:
            Q_EMIT quantityTapped(index.row());
            return;
        case CartTableModel::Action:
            Q_EMIT deleteTapped(index.row());
            return;
        default:
            Q_EMIT lineTapped(index.row());
            return;
        }
    });
    // Both optional columns start hidden, until the screen asks for them.
    setOptionalColumns(false, false);
}

void CartTableView::setOptionalColumns(bool unit, bool tax)
{
    setColumnHidden(CartTableModel::Unit, !unit);
    setColumnHidden(CartTableModel::Tax, !tax);
    // Hiding or showing a column does not resize the view, so the widths must be shared out here.
    shareWidth();
}

void CartTableView::mousePressEvent(QMouseEvent* event)
{
    // Cleared on each press; otherwise every tap after a long press would be swallowed.
    m_longPressed = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Pressing row 3 on its price gives 3; pressing its delete button, or the empty area below the
    // rows, gives -1 and no hold is timed.
    m_heldRow = index.isValid() && index.column() != CartTableModel::Action ? index.row() : -1;
    if (m_heldRow >= 0 && event->button() == Qt::LeftButton)
        m_hold->start();
    QTableView::mousePressEvent(event);
}

void CartTableView::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before the base class handles the release, because that call emits clicked and its
    // receivers may take long enough for the timer to run out.
    m_hold->stop();
    QTableView::mouseReleaseEvent(event);
}

void CartTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    shareWidth();
}

void CartTableView::shareWidth()
{
    QList<int> weights;
    // Runs from Position to Total and stops before Action, whose fixed width is passed separately.
    for (int c = 0; c < CartTableModel::Action; ++c)
        weights.append(CartTableModel::weight(CartTableModel::Column(c)));
    tablecolumns::shareWidth(this, weights, CartTableModel::actionWidth);
}
