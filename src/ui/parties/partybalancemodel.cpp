/*
 * Shows one signed balance per party as two columns, of which at most one is not zero. The base
 * class is handed the keys and a function for the headings, and cell supplies what depends on the
 * balance: the two amounts, their colours and the name's tooltip.
 */
#include "ui/parties/partybalancemodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

PartyBalanceModel::PartyBalanceModel(Keys keys, Headings headings, Figure figure, QObject* parent)
    : PartyRecordModel(ColumnCount, std::move(keys), [headings] {
                           // The function is captured by value because it runs after the
                           // constructor's parameter is gone. Without one, two blank headings keep
                           // the balance headings in columns 2 and 3.
                           return (headings ? headings() : QStringList{QString(), QString()}) << S::lho() << S::alih();
                       },
                    parent)
    , m_figure(figure)
{
}

QVariant PartyBalanceModel::cell(const Row& r, int column, int role) const
{
    const double balance = money::safeDouble(r.value(m_keys.detail), 0);
    const int places = pos::decimalplaces;
    const auto shown = [&](double amount) {
        return formatdrhm::textformat(places, m_figure == Figure::Cut ? doubleronded::doubleronded(places, amount)
                                                                      : amount);
    };
    switch (role) {
    case Qt::DisplayRole:
        // A balance of -12.5 shows 0 here and 12.5 under Debit, while a balance of exactly 0 shows
        // 0 in both.
        if (column == Credit)
            return shown(balance >= 0 ? balance : 0.0);
        if (column == Debit)
            return shown(balance < 0 ? -balance : 0.0);
        return {};
    case Qt::ForegroundRole:
        if (column == Credit)
            return QBrush(QColor(0x2e, 0x7d, 0x32));
        if (column == Debit)
            return QBrush(QColor(0xc6, 0x28, 0x28));
        return {};
    case Qt::ToolTipRole:
        return column == Name ? QVariant(r.text(m_keys.name)) : QVariant();
    }
    return {};
}
