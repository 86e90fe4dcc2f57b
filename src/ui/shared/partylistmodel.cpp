#include "ui/shared/partylistmodel.h"

#include <QBrush>
#include <QColor>

PartyListModel::PartyListModel(Keys keys, Headings headings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_keys(std::move(keys))
    , m_headings(std::move(headings))
{
}

void PartyListModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

qint64 PartyListModel::partyAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).integer(m_keys.number) : 0;
}

void PartyListModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int PartyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PartyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PartyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(m_keys.number);
        case Name:
            return r.text(m_keys.name);
        case Phone:
            return r.text(m_keys.phone);
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (index.column() == Phone)
            return QBrush(QColor(0xEC, 0xEF, 0xF1));
        return {};
    case Qt::ToolTipRole:
        return index.column() == Delete ? QVariant() : QVariant(r.text(m_keys.name));
    }
    return {};
}

QVariant PartyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList headings = m_headings ? m_headings() : QStringList();
    return headings.value(section);
}
