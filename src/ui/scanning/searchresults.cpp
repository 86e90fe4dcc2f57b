/*
 * Shows product search hits in a three-column table whose content comes through callbacks, so no
 * search is run here. The model keeps its own copy of the row texts and the view draws from that
 * copy: refresh() replaces it inside a model reset, while fetchMore() lets the source read on and
 * appends what is new. The popup owns both model and table and reports a mouse click as a row
 * number. Keyboard moves go through the table's selection model, where the current row is also
 * read back, so no second index has to be kept in step.
 */
#include "ui/scanning/searchresults.h"

#include "base/texts/s.h"
#include "ui/widgets/tablecolumns.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One weight per column, in column order; the list has to keep step with columnCount().
const QList<int> columnWeights{3, 2, 2};

} // namespace

SearchResultsModel::SearchResultsModel(Source source, QObject* parent)
    : QAbstractTableModel(parent)
    , m_source(std::move(source))
{
}

void SearchResultsModel::refresh()
{
    // The swap must stay between the two reset calls. The reset also drops the table's selection,
    // so currentRow() gives -1 after a refresh.
    beginResetModel();
    m_rows = m_source.rows();
    endResetModel();
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool SearchResultsModel::canFetchMore(const QModelIndex& parent) const
{
    // An empty std::function throws when called, so it is tested first. A source that sets
    // canFetchMore has to set fetchMore too, because the method below calls it on the strength of
    // this answer.
    return !parent.isValid() && m_source.canFetchMore && m_source.canFetchMore();
}

void SearchResultsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    m_source.fetchMore();
    const QList<QStringList> rows = m_source.rows();
    // Without growth there is no range to announce: the last row would come before the first.
    if (rows.size() <= m_rows.size())
        return;
    // The longer list is taken to begin with the rows already shown, so just its tail is
    // announced: going from 30 rows to 50 inserts rows 30 to 49. The call has to come before
    // m_rows changes.
    beginInsertRows({}, int(m_rows.size()), int(rows.size()) - 1);
    m_rows = rows;
    endInsertRows();
}

int SearchResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // value() gives an empty text when a row holds fewer than three.
        return m_rows.at(index.row()).value(index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeading | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(index.column() == 0 ? 16 : 14);
        font.setBold(index.column() == 0);
        return font;
    }
    case Qt::BackgroundRole:
        // The first row, and every second one after it, light grey.
        return index.row() % 2 == 1 ? QColor(Qt::white) : QColor(0xf2, 0xf4, 0xf6);
    default:
        return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    // The first two titles are looked up at each call, while the price title stays the text the
    // source was built with.
    case 0: return S::searchProductName();
    case 1: return S::Quantity();
    default: return m_source.priceTitle;
    }
}

SearchResultsPopup::SearchResultsPopup(SearchResultsModel::Source source, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("searchResults"));
    setStyleSheet(QStringLiteral("QFrame#searchResults { background: white; border: 1.5px solid #90caf9;"
                                 " border-radius: 8px; }"));
    m_model = new SearchResultsModel(std::move(source), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("searchResultsTable"));
    m_table->setModel(m_model);
    // The table takes no focus, so the arrow keys stay with the search field.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setShowGrid(false);
    m_table->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #bbdefb; color: #0d47a1; }"));
    m_table->setWordWrap(true);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(52);
    // Fixed keeps the user from dragging the columns; refresh() and resizeEvent() share out the
    // width.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: white; font-weight: bold; border: none;"
                       " border-bottom: 1px solid #b0bec5; padding: 4px; }"));
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) { Q_EMIT rowChosen(index.row()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_table);
}

void SearchResultsPopup::refresh()
{
    m_model->refresh();
    tablecolumns::shareWidth(m_table, columnWeights);
}

void SearchResultsPopup::move(int step)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const int current = currentRow();
    // With no row chosen, a step down begins at the first row and a step up at the last. Otherwise
    // the target is clamped and does not wrap: among 5 rows, a step of 1 from row 4 stays on row
    // 4.
    const int next = current < 0 ? (step > 0 ? 0 : rows - 1) : qBound(0, current + step, rows - 1);
    // Through the selection model: a right-to-left table's selectRow()
    // misses the row when its columns do not reach the far edge.
    const QModelIndex index = m_model->index(next, 0);
    m_table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

void SearchResultsPopup::clearChoice()
{
    // Clears the current index along with the selection, so the next move() starts from an end
    // again.
    m_table->selectionModel()->clear();
}

int SearchResultsPopup::currentRow() const
{
    // selectedRows() lists a row only if all its columns are selected, which is why move() passes
    // the Rows flag.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SearchResultsPopup::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    tablecolumns::shareWidth(m_table, columnWeights);
}
