/*
 * Answers the view's questions about a stored row: the base class finds the row, the alignment and
 * the first two texts are settled here, and the rest goes to the subclass's cell().
 */
#include "ui/parties/partytablemodel.h"

PartyRecordModel::PartyRecordModel(int columns, Keys keys, Headings headings, QObject* parent)
    : PartyTableModel(columns, parent)
    , m_keys(std::move(keys))
    , m_headings(std::move(headings))
{
}

qint64 PartyRecordModel::partyAt(int row) const
{
    const Row* r = lineAt(row);
    return r ? r->integer(m_keys.number) : 0;
}

QString PartyRecordModel::nameAt(int row) const
{
    const Row* r = lineAt(row);
    return r ? r->text(m_keys.name) : QString();
}

QVariant PartyRecordModel::data(const QModelIndex& index, int role) const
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
    // Other roles of columns 0 and 1 land here too, so cell() must cope with those columns as
    // well.
    return cell(*r, index.column(), role);
}

QVariant PartyRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty text for a section past the list, or when no headings function was
    // given.
    return (m_headings ? m_headings() : QStringList()).value(section);
}
