#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

// Who signed the shop's online account in on this data file. The copy made
// at closing goes out under that account only when an administrator of this
// file signed it in here, and only for an administrator: the account and the
// copy of the whole file are the administrators' business.
namespace account {

// Records that the logged-in user (as the data file holds it now) signed the
// online account `hostedUserId` in. Refused for anyone but an administrator
// (on a file without users, whoever works there).
Status recordHostedSigner(SqlDb& db, const QString& hostedUserId);

// Forgets the record (the account signed out).
void forgetHostedSigner(SqlDb& db);

// True when the closing copy may run now for the online account
// `hostedUserId`: the logged-in user is an administrator, and an
// administrator who is still one signed that account in on this file.
bool closingCopyAllowed(SqlDb& db, const QString& hostedUserId);

} // namespace account
