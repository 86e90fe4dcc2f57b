#include "ui/shared/partybalancemodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

PartyBalanceModel::PartyBalanceModel(Keys keys, Headings headings, Figure figure, QObject* parent)
    : QAbstractTableModel(parent)
    , m_keys(std::move(keys))
    , m_headings(std::move(headings))
    , m_figure(figure)
{
}

void PartyBalanceModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

Row PartyBalanceModel::partyRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Row();
}

void PartyBalanceModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int PartyBalanceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PartyBalanceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PartyBalanceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    const double balance = money::safeDouble(r.value(m_keys.balance), 0);
    const int places = pos::decimalplaces;
    const auto shown = [&](double amount) {
        return formatdrhm::textformat(places, m_figure == Figure::Cut ? doubleronded::doubleronded(places, amount)
                                                                      : amount);
    };
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(m_keys.number);
        case Name:
            return r.text(m_keys.name);
        case Credit:
            return shown(balance >= 0 ? balance : 0.0);
        case Debit:
            return shown(balance < 0 ? -balance : 0.0);
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == Credit)
            return QBrush(QColor(0x2e, 0x7d, 0x32));
        if (index.column() == Debit)
            return QBrush(QColor(0xc6, 0x28, 0x28));
        return {};
    case Qt::ToolTipRole:
        return index.column() == Name ? QVariant(r.text(m_keys.name)) : QVariant();
    }
    return {};
}

QVariant PartyBalanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
    case Name:
        return m_headings ? m_headings().value(section) : QString();
    case Credit:
        return S::lho();
    case Debit:
        return S::alih();
    }
    return QString();
}
