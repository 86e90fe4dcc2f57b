#pragma once

#include "support/datafile.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The client accounts of a test's data file: clients and their open
// invoices written straight into the tables, and the rows a client posting
// touches read back as text, so that a test compares every one of them or
// shows that nothing changed.
namespace support {

// A client with its balance; gives its number.
qint64 addClient(const QString& name, double rasif);

// A sales invoice of client `clientId`: `total` = `paye` + `rest`; gives its number.
qint64 addInvoice(qint64 clientId, double rest, double paye = 0, int factType = 4, int state = 0);

// `amil`, `fact`, `tasdidfact`, `tasdidfactfromfact`, `sandam` and the four
// tables of the cash box, one "table: a|b|c" line per row, in table order;
// numbers through their decimal text.
QString clientAccountTables();

} // namespace support
