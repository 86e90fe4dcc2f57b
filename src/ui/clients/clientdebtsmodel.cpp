/*
 * Gives the shared debts model the client captions, as functions, and the column count.
 */
#include "ui/clients/clientdebtsmodel.h"

#include "base/texts/s.h"

ClientDebtsModel::ClientDebtsModel(QObject* parent)
    : PartyDebtsModel(&S::custnum, &S::clientnm, ColumnCount, parent)
{
}
