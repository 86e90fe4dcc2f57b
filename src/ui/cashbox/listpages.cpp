/*
 * Supplies the common look of the cash-box lists: the pages that stand in for a table, the style
 * of the list buttons and the setup of the table itself. The functions keep no state; each page is
 * built once from the texts passed in and belongs to the given parent.
 */
#include "ui/cashbox/listpages.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

namespace listpages {

QLabel* centredText(const QString& text, int points, const QString& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
    // The style sheet sets only the colour, so the size given through the font stays in force.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    return label;
}

// Equal stretches above and below hold the texts in the middle. Callers may insert widgets by
// index, so the order of the items in this column matters to them.
QWidget* messagePage(QWidget* parent, const QString& name, const QString& first, const QString& second, QLabel* icon)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    if (icon) {
        // The page takes ownership of the icon.
        icon->setParent(page);
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
    }
    column->addWidget(centredText(first, 16, QStringLiteral("#455a64"), page));
    if (!second.isEmpty())
        column->addWidget(centredText(second, 12, QStringLiteral("#9e9e9e"), page));
    column->addStretch(1);
    return page;
}

QWidget* loadingPage(QWidget* parent, const QString& text)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("loadingView"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    auto* progress = new QProgressBar(page);
    // An empty range from 0 to 0 turns the bar into a busy indicator, as the length of a load is
    // not known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(120);
    column->addWidget(progress, 0, Qt::AlignHCenter);
    column->addWidget(centredText(text, 13, QStringLiteral("#455a64"), page));
    column->addStretch(1);
    return page;
}

// Both styles share the same border width, radius and padding, so the frame of a button does not
// change when the list is switched.
QString listButtonStyle(bool shown)
{
    return shown ? QStringLiteral("QPushButton { background: #2e7d32; color: white; font-weight: bold;"
                                  " border: 1px solid #2e7d32; border-radius: 8px; padding: 8px 16px; }")
                 : QStringLiteral("QPushButton { background: white; color: #2e7d32; border: 1px solid #2e7d32;"
                                  " border-radius: 8px; padding: 8px 16px; }");
}

void setUpListTable(QTableView* table, const QString& headerGround)
{
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #f5f5f5; background: white; }"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    // Fixed heights spare the view from measuring the content of each row.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a line spacing of 16 a row is 16 * 3 + 12 = 60 high. The font is measured at this call,
    // so a later font change does not alter the rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().lineSpacing() * 3 + 12);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; font-weight: bold; padding: 8px; }").arg(headerGround));
}

} // namespace listpages
