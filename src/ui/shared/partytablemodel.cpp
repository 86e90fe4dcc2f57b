/*
 * Answers the two columns that party tables share, number and name, and leaves the rest to cell().
 */
#include "ui/shared/partytablemodel.h"

PartyRowModel::PartyRowModel(int columns, Keys keys, Headings headings, QObject* parent)
    : PartyTableModel(columns, parent)
    , m_keys(std::move(keys))
    , m_headings(std::move(headings))
{
}

QVariant PartyRowModel::data(const QModelIndex& index, int role) const
{
    const Row* r = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!r)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    if (role == Qt::DisplayRole && index.column() == 0)
        return r->integer(m_keys.number);
    if (role == Qt::DisplayRole && index.column() == 1)
        return r->text(m_keys.name);
    // Alignment does not reach this point, since it is settled above for all columns; other roles
    // of the number and name columns, such as colours or tooltips, do.
    return cell(*r, index.column(), role);
}

QVariant PartyRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty heading past the end.
    return (m_headings ? m_headings() : QStringList()).value(section);
}
