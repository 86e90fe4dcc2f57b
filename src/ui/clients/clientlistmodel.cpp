#include "ui/clients/clientlistmodel.h"

#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

void ClientListModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

qint64 ClientListModel::clientAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).integer(QStringLiteral("amil_num")) : 0;
}

int ClientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(QStringLiteral("amil_num"));
        case Name:
            return r.text(QStringLiteral("amil_name"));
        case Phone:
            return r.text(QStringLiteral("amil_number"));
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (index.column() == Phone)
            return QBrush(QColor(0xEC, 0xEF, 0xF1));
        return {};
    case Qt::ToolTipRole:
        return index.column() == Delete ? QVariant() : QVariant(r.text(QStringLiteral("amil_name")));
    }
    return {};
}

QVariant ClientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::custnum();
    case Name:
        return S::clientnm();
    case Phone:
        return S::Phonenum();
    }
    return QString();
}
