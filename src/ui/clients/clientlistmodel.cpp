/*
 * Gives the shared party list its three column names and a function that builds four header texts,
 * the last one empty for the delete cell.
 */
#include "ui/clients/clientlistmodel.h"

#include "base/texts/s.h"

ClientListModel::ClientListModel(QObject* parent)
    : PartyListModel({QStringLiteral("amil_num"), QStringLiteral("amil_name"), QStringLiteral("amil_number")},
                     [] { return QStringList{S::custnum(), S::clientnm(), S::Phonenum(), QString()}; }, parent)
{
}
