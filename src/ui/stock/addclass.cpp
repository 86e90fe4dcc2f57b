/*
 * Builds a page that lists the product categories in a grid and lets the user add or delete one.
 * After a change readData() loads the names anew and rebuilds the cells, so the grid follows the
 * data file. The typed text sets the colour of the save icon and hides the note about a taken
 * name. m_names, m_cellWidgets and m_deletes share one order, so an index fits all three.
 */
#include "ui/stock/addclass.h"

#include "base/texts/s.h"
#include "domain/catalogue/namelists.h"
#include "ui/products/categorydelete.h"
#include "ui/products/sectionparts.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int cellsPerRow = 10;

// Red for an empty field, green once it holds text.
QIcon saveIcon(bool empty)
{
    return QIcon(icons::pixmap(icons::Glyph::Check, 28, empty ? QColor(0xc6, 0x28, 0x28) : QColor(0x2e, 0x7d, 0x32)));
}

} // namespace

Addclass::Addclass(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Addclass"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(8);
    page->addWidget(sectionparts::titleBar(S::Addnclas(), QString(), 0, this));

    auto* form = new QVBoxLayout;
    form->setContentsMargins(24, 8, 24, 0);
    auto* field = new QWidget(this);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(field);
    m_name->setObjectName(QStringLiteral("categoryName"));
    m_name->setMinimumHeight(40);
    connect(m_name, &QLineEdit::textChanged, this, &Addclass::nameEdited);
    // Enter empties the field and saves nothing.
    connect(m_name, &QLineEdit::returnPressed, m_name, &QLineEdit::clear);
    m_save = new QToolButton(field);
    m_save->setObjectName(QStringLiteral("saveCategory"));
    m_save->setIconSize(QSize(28, 28));
    m_save->setMinimumSize(40, 40);
    m_save->setAutoRaise(true);
    connect(m_save, &QToolButton::clicked, this, &Addclass::save);
    row->addWidget(m_name, 1);
    row->addWidget(m_save);
    form->addWidget(sectionparts::labelled(S::stock_categoryName(), field, this));

    m_taken = new QLabel(S::stock_categoryExists(), this);
    m_taken->setObjectName(QStringLiteral("categoryTaken"));
    m_taken->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    m_taken->hide();
    form->addWidget(m_taken);
    page->addLayout(form);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_grid = new QWidget(scroll);
    m_cells = new QGridLayout(m_grid);
    m_cells->setContentsMargins(24, 8, 24, 8);
    m_cells->setSpacing(8);
    m_cells->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_grid);
    page->addWidget(scroll, 1);

    // The field starts empty and so sends no textChanged; the red icon has to be set by hand.
    showEmpty(true);
    readData();
    setFocusProxy(m_name);
}

bool Addclass::takenShown() const
{
    // isVisible() would also be false while the page itself is not shown; isHidden() tells of the
    // note alone.
    return !m_taken->isHidden();
}

QToolButton* Addclass::deleteButton(int index) const
{
    // An index outside the grid gives a null pointer.
    return m_deletes.value(index);
}

void Addclass::nameEdited(const QString& text)
{
    // An emptied field leaves the note alone: save() clears the field just after showing it, and
    // the note must outlast that. The next typed character hides it.
    if (text.isEmpty()) {
        showEmpty(true);
        return;
    }
    showEmpty(false);
    m_taken->hide();
}

void Addclass::showEmpty(bool empty)
{
    m_save->setIcon(saveIcon(empty));
}

void Addclass::save()
{
    auto added = catalogue::addCategory(m_db, m_name->text());
    if (!added) {
        snackbar::showError(this, added.failure().userText());
        return;
    }
    // Zero stands for a name that exists already. That is no failure, so the field is emptied and
    // the grid read as after a success.
    if (added.value() == 0)
        m_taken->show();
    m_name->clear();
    readData();
}

void Addclass::deleteCategory(const QString& name)
{
    catalogueui::confirmAndDeleteCategory(this, m_db, name);
    readData();
}

void Addclass::readData()
{
    // The names are read before the old cells go, so a failed read leaves the grid as it was.
    auto names = catalogue::categoryNames(m_db);
    if (!names) {
        snackbar::showError(this, names.failure().userText());
        return;
    }
    m_names = names.value();
    // Each button is a child of its cell and goes with it, so m_deletes is only cleared.
    qDeleteAll(m_cellWidgets);
    m_cellWidgets.clear();
    m_deletes.clear();
    for (const QString& name : std::as_const(m_names)) {
        auto* cell = new QFrame(m_grid);
        cell->setObjectName(QStringLiteral("categoryCell"));
        cell->setStyleSheet(QStringLiteral("#categoryCell { background: white; border: 1px solid #cfd8dc;"
                                           " border-radius: 8px; }"));
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(4, 4, 4, 4);
        auto* label = new QLabel(name, cell);
        label->setObjectName(QStringLiteral("categoryLabel"));
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSize(18);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setToolTip(name);
        auto* remove = new QToolButton(cell);
        remove->setObjectName(QStringLiteral("deleteCategory"));
        remove->setIcon(QIcon(icons::pixmap(icons::Glyph::DeleteForever, 24, QColor(0xc6, 0x28, 0x28))));
        remove->setIconSize(QSize(24, 24));
        remove->setAutoRaise(true);
        connect(remove, &QToolButton::clicked, this, [this, name] { deleteCategory(name); });
        column->addWidget(label, 1);
        column->addWidget(remove, 0, Qt::AlignHCenter);
        // The count of cells made so far is the index of this one: the 13th category has index 12
        // and lands in row 1, column 2.
        m_cells->addWidget(cell, int(m_cellWidgets.size()) / cellsPerRow, int(m_cellWidgets.size()) % cellsPerRow);
        m_cellWidgets.append(cell);
        m_deletes.append(remove);
    }
    placeCells();
}

void Addclass::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCells();
}

void Addclass::placeCells()
{
    // Square cells, ten to a row, whatever the width of the page.
    const QMargins m = m_cells->contentsMargins();
    // With side margins of 24 and a spacing of 8, a page 1140 wide leaves 1140 - 48 - 20 - 72 =
    // 1000, so cells of 100. At 640 the share would be 50, and the floor of 60 applies.
    const int free = width() - m.left() - m.right() - 20 - m_cells->spacing() * (cellsPerRow - 1);
    const int side = qMax(60, free / cellsPerRow);
    for (QWidget* cell : std::as_const(m_cellWidgets))
        cell->setFixedSize(side, side);
}
