/*
 * Fills the phone cell with its number on a grey ground, and gives the row's name as the tooltip
 * of each column but Delete.
 */
#include "ui/parties/partylistmodel.h"

#include <QBrush>
#include <QColor>

QVariant PartyListModel::cell(const Row& r, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return column == Phone ? QVariant(r.text(m_keys.detail)) : QVariant();
    case Qt::BackgroundRole:
        return column == Phone ? QVariant(QBrush(QColor(0xEC, 0xEF, 0xF1))) : QVariant();
    case Qt::ToolTipRole:
        return column == Delete ? QVariant() : QVariant(r.text(m_keys.name));
    }
    // Other roles get an empty value, which leaves them to the view's defaults.
    return {};
}
