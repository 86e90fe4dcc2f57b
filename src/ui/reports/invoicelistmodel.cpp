/*
 * Feeds the invoice table, one row per invoice. setRows() replaces the whole list inside a model
 * reset, and the view then pulls each cell through data(), which finds its invoice with
 * invoiceAt(). The side given at construction changes nothing but the party header: client for
 * sales, supplier for purchases.
 */
#include "ui/reports/invoicelistmodel.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QColor>

InvoiceListModel::InvoiceListModel(reportdata::InvoiceSide side, QObject* parent)
    : QAbstractTableModel(parent)
    , m_side(side)
{
}

void InvoiceListModel::setRows(QList<reportdata::ListedInvoice> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const reportdata::ListedInvoice* InvoiceListModel::invoiceAt(int row) const
{
    // The pointer reaches into m_rows, so it holds only until the next setRows(). An invalid index
    // has row -1 and gives null, which data() turns into an empty value.
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks with a valid parent for the children of a cell; a flat table must answer 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InvoiceListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const
{
    const reportdata::ListedInvoice* r = invoiceAt(index.row());
    if (!r)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && index.column() == Total)
        return QColor(0xC6, 0x28, 0x28);
    // The tooltip repeats the cell's text, so a value too long for its column can still be read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Number:
        return QString::number(r->id);
    case Date:
        return pos::arabicToEnglishNumbers(r->date);
    case Time:
        return pos::arabicToEnglishNumbers(r->time);
    case Party:
        return r->party;
    case Total:
        return formatdrhm::textformat(pos::decimalplaces, r->total);
    default:
        return {};
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return S::invoicenumber();
    case Date:
        return S::billdate();
    case Time:
        return S::reports_invoiceTime();
    case Party:
        return m_side == reportdata::InvoiceSide::Sales ? S::reports_clientName() : S::reports_supplierName();
    case Total:
        return S::Total();
    default:
        return {};
    }
}
