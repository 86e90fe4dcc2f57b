/*
 * Shows one of two cash lists in a table with a search field, and lets a row be viewed or
 * cancelled. Every change of list or search text is stored in m_list or m_search first and then
 * goes through rebuild(), which loads the model and picks the loading, failed, empty or table
 * page. Row actions arrive from the delegate's buttons or from keys caught on the table, and both
 * routes end in the same two methods. A deletion passes a permission check, a confirmation and the
 * database call before the notice that leads to the next reload.
 */
#include "ui/cashbox/expensesscreen.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/cashbox/cancellation.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/entrydialogs.h"
#include "ui/cashbox/listpages.h"
#include "ui/cashbox/rowactionsdelegate.h"
#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tablerows.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using List = CashListModel::List;

QString titleOf(List list)
{
    return list == List::Expenses ? S::cashbox_expensesTitle() : S::cashbox_cashMovements();
}

QString hintOf(List list)
{
    return list == List::Expenses ? S::cashbox_searchExpenses() : S::cashbox_searchMovements();
}

using listpages::centredText;
using listpages::listButtonStyle;
using listpages::messagePage;

} // namespace

// m_db is declared before m_model, so it is already constructed when the model receives it.
// rebuild() comes last because it touches the title bar, the filter bar and the page stack.
ExpensesScreen::ExpensesScreen(QWidget* parent)
    : QWidget(parent)
    , m_model(new CashListModel(m_db, this))
{
    setObjectName(QStringLiteral("ExpensesScreen"));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(buildFilterBar());
    layout->addWidget(buildListArea(), 1);
    rebuild();
}

QWidget* ExpensesScreen::buildFilterBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    m_searchField = new QLineEdit(bar);
    m_searchField->setObjectName(QStringLiteral("search"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumHeight(38);
    row->addWidget(m_searchField, 1);
    m_expensesButton = new QPushButton(bar);
    m_expensesButton->setObjectName(QStringLiteral("expensesList"));
    m_movementsButton = new QPushButton(bar);
    m_movementsButton->setObjectName(QStringLiteral("movementsList"));
    for (QPushButton* b : {m_expensesButton, m_movementsButton}) {
        // Keeps Enter in the search field from pressing a list button if the screen is ever placed
        // inside a dialog.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    // textChanged also fires for the clear button and for text set by code, so the list follows
    // those changes too.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        rebuild();
    });
    connect(m_expensesButton, &QPushButton::clicked, this, [this] { showList(List::Expenses); });
    connect(m_movementsButton, &QPushButton::clicked, this, [this] { showList(List::Movements); });
    return bar;
}

QWidget* ExpensesScreen::buildListArea()
{
    m_area = new QStackedWidget(this);

    m_loading = listpages::loadingPage(m_area, S::cashbox_loading());

    m_failed = messagePage(m_area, QStringLiteral("failedView"), S::cashbox_loadFailed(),
                           S::cashbox_pleaseTryAgain());
    auto* retry = new QPushButton(S::uploadRetry(), m_failed);
    retry->setObjectName(QStringLiteral("retry"));
    connect(retry, &QPushButton::clicked, this, &ExpensesScreen::rebuild);
    // messagePage puts a stretch at 0, the two texts at 1 and 2 and the closing stretch at 3.
    // Inserting at 3 places the button under the texts and pushes that stretch to 4. An icon or an
    // empty second text would shift these positions.
    static_cast<QVBoxLayout*>(m_failed->layout())->insertWidget(3, retry, 0, Qt::AlignHCenter);

    m_empty = messagePage(m_area, QStringLiteral("emptyView"), S::cashbox_noExpenses(),
                          S::cashbox_noExpensesYet());

    m_table = new QTableView(m_area);
    m_table->setObjectName(QStringLiteral("entries"));
    m_table->setModel(m_model);
    listpages::setUpListTable(m_table, QStringLiteral("#e3f2fd"));
    // Lets eventFilter() see the table's keys before the table handles them.
    m_table->installEventFilter(this);
    // A view does not own its delegates, so the table is made the parent to have it deleted along
    // with it.
    m_actions = new RowActionsDelegate(m_table);
    m_table->setItemDelegateForColumn(CashListModel::Operations, m_actions);
    connect(m_actions, &RowActionsDelegate::detailsRequested, this, &ExpensesScreen::showSandDetails);
    connect(m_actions, &RowActionsDelegate::deleteRequested, this, &ExpensesScreen::deleteSand);

    for (QWidget* page : {m_loading, m_failed, m_empty, static_cast<QWidget*>(m_table)})
        m_area->addWidget(page);
    return m_area;
}

void ExpensesScreen::showList(List list)
{
    // The button of the list already shown changes nothing.
    if (list == m_list)
        return;
    // Stored before the load, so that a failed read still leaves the chosen list marked and Retry
    // reads that same list.
    m_list = list;
    rebuild();
}

void ExpensesScreen::rebuild()
{
    m_area->setCurrentWidget(m_loading);
    // The load below blocks the event loop, so the loading page would not be drawn without an
    // immediate repaint. During construction the screen is not visible and this is skipped.
    if (isVisible())
        m_area->repaint();
    const bool read = m_model->load(m_list, m_search);
    if (!read) {
        m_area->setCurrentWidget(m_failed);
        showState();
        return;
    }
    m_area->setCurrentWidget(m_model->rowCount() == 0 ? m_empty : static_cast<QWidget*>(m_table));
    showState();
}

// Brings title, search hint and button styles in line with m_list. It reads no data, so it is also
// enough for a language change.
void ExpensesScreen::showState()
{
    const List list = m_list;
    m_bar->setTitle(titleOf(list));
    m_searchField->setPlaceholderText(hintOf(list));
    m_expensesButton->setText(S::cashbox_expensesButton());
    m_movementsButton->setText(S::cashbox_cashMovements());
    m_expensesButton->setStyleSheet(listButtonStyle(list == List::Expenses));
    m_movementsButton->setStyleSheet(listButtonStyle(list == List::Movements));
}

void ExpensesScreen::showSandDetails(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A reference is enough here because the dialog is filled before the call returns.
    const Row& r = m_model->rowAt(row);
    entrydialogs::showSandDetails(this, m_model->list(), r, m_model->numberOf(r));
}

void ExpensesScreen::deleteSand(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (!Home::permitted(this, pos::salison20))
        return;
    // Copied, not referenced: the confirmation stays open after this method returns, and the model
    // may have been loaded again by the time it is accepted.
    const Row r = m_model->rowAt(row);
    ActionDialog* ask = entrydialogs::showDeleteConfirmation(this, m_model->list(), r, m_model->numberOf(r));
    connect(ask, &QDialog::accepted, this, [this, r] { cancelRow(r); });
}

void ExpensesScreen::cancelRow(const Row& row)
{
    // The list is taken from the model, since the row and its number come from there too.
    const List list = m_model->list();
    const qint64 number = m_model->numberOf(row);
    const Status done = list == List::Expenses ? cashbox::deletemasrof(m_db, number) : cashbox::deletebox(m_db, number);
    // On failure the technical detail goes to the log and the user gets the readable text; the
    // table stays as it was.
    if (!done) {
        qWarning().noquote() << "movement list cancel:" << done.failure().detail;
        snackbar::showError(this, S::cashbox_voucherDeleteError().arg(done.failure().userText()));
        return;
    }
    // The reload is handed to the notice and runs when its button is pressed.
    entrydialogs::showCancelled(this, list, [this] { rebuild(); });
    snackbar::show(this, S::cashbox_voucherDeletedTick(), QColor(0x2e, 0x7d, 0x32));
}

// Returning true swallows a key that was handled, so the table does not act on it as well.
bool ExpensesScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Keys on the selected row: Delete cancels it, Enter shows its details.
    if (watched == m_table
        && tablerows::rowKeys(event, m_table, [this](int row) { deleteSand(row); },
                              [this](int row) { showSandDetails(row); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ExpensesScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        showState();
    QWidget::changeEvent(event);
}
