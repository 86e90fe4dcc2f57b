#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

namespace clients {

// The details a client made at the checkout is completed with, as typed.
struct ClientInfo {
    QString address; // `amil_address`
    QString phone;   // `amil_number`
    QString nif;     // `amil_nmmf`
    QString nis;     // `amil_nmrc`
    QString ai;      // `amil_nmai`
    QString rc;      // `amil_nmnis`
};

// Writes the six columns of client `clientId` (an empty field writes the
// empty text). Fails with "clientNotFound" when the client is gone.
Status saveClientInfo(SqlDb& db, qint64 clientId, const ClientInfo& info);

} // namespace clients
