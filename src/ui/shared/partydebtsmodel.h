#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The rows of a party debts list (clients or suppliers): number, name and
// what is still owed on credit invoices, as money text in red; a screen may
// add cells after them (the client's message button), which show nothing.
class PartyDebtsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed };

    struct Line {
        qint64 id = 0;
        QString name;
        double tot = 0;
    };
    // The heading of the number and of the name column, in the current language.
    using Heading = QString (*)();

    PartyDebtsModel(Heading number, Heading name, int columns, QObject* parent = nullptr);

    void setLines(QList<Line> lines);
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Heading m_number;
    Heading m_name;
    int m_columns;
    QList<Line> m_lines;
};

// The lines of a list of debt rows that carry `id`, `name` and `tot`.
template <typename Rows>
QList<PartyDebtsModel::Line> debtLines(const Rows& rows)
{
    QList<PartyDebtsModel::Line> lines;
    lines.reserve(rows.size());
    for (const auto& r : rows)
        lines.append({r.id, r.name, r.tot});
    return lines;
}
