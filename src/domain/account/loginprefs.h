#pragma once

#include <QtGlobal>

#include <optional>

// The login preferences of this workstation.
namespace account {

// `ris`: log the last user in again at start, without the login dialog.
bool getRememberMeValue();
void setRememberMeValue(bool on);

// `moadfid`: id of the last logged-in user, 0 after a logout; none when
// nobody ever logged in on this workstation.
std::optional<qint64> getmoadfid();
// Stores the id and writes it to the file before returning.
void setmoadf(qint64 id);

} // namespace account
