/*
 * Turns debt records into table cells, with the amount owed formatted only when the view asks for
 * it. Rows come from the base class through lineAt, and the headings of number and name come from
 * functions given at construction. These are called anew at each request, so a language change
 * needs no stored text replaced.
 */
#include "ui/parties/partydebtsmodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

PartyDebtsModel::PartyDebtsModel(Heading number, Heading name, int columns, QObject* parent)
    : PartyTableModel(columns, parent)
    , m_number(number)
    , m_name(name)
{
}

QVariant PartyDebtsModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row without a record gives a null line, and the cell is then empty in
    // every role.
    const parties::DebtRow* line = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    const parties::DebtRow& r = *line;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.id;
        case Name:
            return r.name;
        case Owed:
            return formatdrhm::textformat(pos::decimalplaces, r.tot);
        }
        // Columns after Owed end here with no text; a delegate of the screen can still paint them.
        return {};
    case Qt::TextAlignmentRole:
        // The name keeps to the leading edge, which follows the layout direction, while the other
        // columns are centred.
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == Owed)
            return QBrush(QColor(0xC6, 0x28, 0x28));
        return {};
    case Qt::ToolTipRole:
        // The tooltip ignores the column, so a name cut short can be read from anywhere on its
        // row.
        return r.name;
    }
    return {};
}

QVariant PartyDebtsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return m_number();
    case Name:
        return m_name();
    case Owed:
        return S::Thebalance();
    }
    return QString();
}
