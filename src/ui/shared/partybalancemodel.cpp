/*
 * Turns rows of opening balances into table cells, reading each value through the row keys given
 * to the constructor. One signed balance feeds two columns: its sign picks the column, its size is
 * the amount, and the other column shows 0. Headings and decimal places are read at each call, so
 * a change shows as soon as the view asks again.
 */
#include "ui/shared/partybalancemodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

PartyBalanceModel::PartyBalanceModel(Keys keys, Headings headings, Figure figure, QObject* parent)
    : PartyTableModel(ColumnCount, parent)
    , m_keys(std::move(keys))
    , m_headings(std::move(headings))
    , m_figure(figure)
{
}

Row PartyBalanceModel::partyRow(int row) const
{
    const Row* r = lineAt(row);
    // A copy, so it stays valid after setRows() replaces the rows.
    return r ? *r : Row();
}

QVariant PartyBalanceModel::data(const QModelIndex& index, int role) const
{
    const Row* line = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    const Row& r = *line;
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
            // A balance of -120.5 gives 0 here and 120.5 under Debit; 75 gives 75 and 0; a balance
            // of 0 shows 0 in both.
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
        // The section number is also the position in the list, so the number heading comes first,
        // then the name; a shorter list gives an empty heading.
        return m_headings ? m_headings().value(section) : QString();
    case Credit:
        return S::lho();
    case Debit:
        return S::alih();
    }
    return QString();
}
