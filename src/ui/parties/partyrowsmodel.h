#pragma once

#include "data/row.h"

#include <QAbstractListModel>

// The rows of a party panel (clients at the counter, suppliers on the
// purchase screen), one per row of the list the screen holds: the party's
// name and phone from the columns given. Only the rows in view are drawn,
// so a list of a large register stays quick to show.
class PartyRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PhoneRole = Qt::UserRole + 1 };

    PartyRowsModel(const Rows& rows, QString nameColumn, QString phoneColumn, QObject* parent = nullptr);

    // The list was read again.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Rows& m_rows;
    QString m_nameColumn;
    QString m_phoneColumn;
};
