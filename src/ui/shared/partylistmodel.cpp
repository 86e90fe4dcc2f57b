/*
 * Turns party rows into the cells of a list, reading each value through the row keys given to the
 * constructor. The Delete column has no text or tooltip, which leaves its drawing to the cell's
 * delegate.
 */
#include "ui/shared/partylistmodel.h"

#include <QBrush>
#include <QColor>

PartyListModel::PartyListModel(Keys keys, Headings headings, QObject* parent)
    : PartyTableModel(ColumnCount, parent)
    , m_keys(std::move(keys))
    , m_headings(std::move(headings))
{
}

qint64 PartyListModel::partyAt(int row) const
{
    const Row* r = lineAt(row);
    // 0 stands for no row here, so a caller can test the number without checking the row first.
    return r ? r->integer(m_keys.number) : 0;
}

QVariant PartyListModel::data(const QModelIndex& index, int role) const
{
    const Row* line = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    const Row& r = *line;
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
    // Headings are taken by position, so their order follows Column; with only three of them the
    // Delete heading is empty.
    return headings.value(section);
}
