/*
 * Feeds a view straight from a list owned elsewhere, held by reference, so that list must outlive
 * the model.
 */
#include "ui/parties/partyrowsmodel.h"

PartyRowsModel::PartyRowsModel(const Rows& rows, QString nameColumn, QString phoneColumn, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(rows)
    , m_nameColumn(std::move(nameColumn))
    , m_phoneColumn(std::move(phoneColumn))
{
}

void PartyRowsModel::refresh()
{
    // The list has already changed by this point, so the empty reset only makes the view ask for
    // the rows again.
    beginResetModel();
    endResetModel();
}

int PartyRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PartyRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.text(m_nameColumn);
    case PhoneRole:
        return row.text(m_phoneColumn);
    default:
        return {};
    }
}
