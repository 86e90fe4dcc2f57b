#pragma once

#include "data/row.h"

#include <QAbstractListModel>

// The rows of the counter's client panel, one per client of the list the
// counter holds (`clientRows`). Only the rows in view are drawn, so a list
// of every client of a large register stays quick to show.
class ClientRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PhoneRole = Qt::UserRole + 1 };

    explicit ClientRowsModel(const Rows& rows, QObject* parent = nullptr);

    // The list was read again.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Rows& m_rows;
};
