/*
 * Turns the stored rows of one party's open invoices into a read-only table. setRows swaps in a
 * whole new list under a model reset, and data then works out each cell on demand from the row it
 * belongs to, so no formatted text is kept. The side given at construction names the key of the
 * invoice number and two of the colours, which lets the same code serve both kinds of party.
 * Screens go back from a table row to its invoice through invoiceAt and invoiceId.
 */
#include "ui/parties/openinvoicesmodel.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>

namespace {

// Gives the row key of a money column and nullptr for the others, so a new money column needs its
// key here before data can show it.
const char* amountColumn(int column)
{
    switch (column) {
    case OpenInvoicesModel::Total:
        return "total";
    case OpenInvoicesModel::Paid:
        return "paye";
    case OpenInvoicesModel::Rest:
        return "rest";
    }
    return nullptr;
}

} // namespace

OpenInvoicesModel::OpenInvoicesModel(Side side, QObject* parent)
    : QAbstractTableModel(parent)
    , m_side(std::move(side))
{
}

void OpenInvoicesModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

Row OpenInvoicesModel::invoiceAt(int row) const
{
    // A row outside the list, such as -1 for no selection, gives a default Row instead of reaching
    // the list; invoiceId leans on this and needs no check of its own.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Row();
}

qint64 OpenInvoicesModel::invoiceId(int row) const
{
    return invoiceAt(row).integer(m_side.idColumn);
}

int OpenInvoicesModel::rowCount(const QModelIndex& parent) const
{
    // A table has no tree below its cells, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OpenInvoicesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OpenInvoicesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    const char* amount = amountColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(m_side.idColumn);
        case Time:
            return pos::arabicToEnglishNumbers(r.text(QStringLiteral("time")));
        case Date:
            return r.text(QStringLiteral("date"));
        case Menu:
            return {};
        }
        // Only Total, Paid and Rest get here, because the inner switch has returned for the other
        // four columns; amount is therefore not null. A value that cannot be read as a number
        // counts as 0.
        return formatdrhm::textformat(pos::decimalplaces,
                                      money::safeDouble(r.value(QString::fromLatin1(amount)), 0));
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        switch (index.column()) {
        case Total:
            return QBrush(m_side.totalColour);
        case Paid:
            return QBrush(QColor(0x2E, 0x7D, 0x32));
        case Rest:
            return QBrush(QColor(0xC6, 0x28, 0x28));
        }
        // Number, Time, Date and Menu share this colour; an invalid QVariant leaves the choice to
        // the view.
        return m_side.textColour;
    }
    return {};
}

QVariant OpenInvoicesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::invoicenumber();
    case Time:
        return S::captionTime();
    case Date:
        return S::captionDate();
    case Total:
        return S::captionLineTotal();
    case Paid:
        return S::captionPaid();
    case Rest:
        return S::captionRest();
    }
    return QString();
}
