/*
 * Shows a borrowed list of rows to Qt views without copying it, so the list must outlive the model
 * and refresh() must follow each change to it.
 */
#include "ui/counter/clientrowsmodel.h"

ClientRowsModel::ClientRowsModel(const Rows& rows, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(rows)
{
}

void ClientRowsModel::refresh()
{
    // The list has already changed by now; the empty reset makes views read it all again.
    beginResetModel();
    endResetModel();
}

int ClientRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClientRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.text(QStringLiteral("amil_name"));
    case PhoneRole:
        return row.text(QStringLiteral("amil_number"));
    default:
        return {};
    }
}
