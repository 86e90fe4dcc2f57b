#pragma once

#include "domain/parties/checkoutparty.h"

// The client a checkout posts for: the one picked from the suggestions, an
// existing client found by the exact name typed, or a new client made with
// that name (parties::settleParty).
namespace clients {

// What an empty client field means for the payment.
enum class EmptyName {
    KeepPicked, // cash: the picked client stays, none when none was picked
    NoClient,   // card, cheque, quote: the sale has no client
};

struct CheckoutClient {
    qint64 pickedId = 0;  // client picked from the suggestions, 0 = none
    QString typedName;    // the client field, as typed (not trimmed)
    EmptyName emptyName = EmptyName::NoClient;
    double newClientBalance = 0; // `rasif` of a client made here
    // The user may add clients (the permission to add clients, tested by
    // the screen). Without it no client is made and `refused` is set.
    bool mayAddClient = false;
};

using SettledClient = parties::SettledParty;

// Settles the client inside the caller's unit of work. A picked client is
// used while the field holds a name; an empty field follows `emptyName`; a
// typed name without a pick finds the client of exactly that name or makes
// one (`amil_name` the name, `rasif` newClientBalance, `dmm` 0).
inline Result<SettledClient> settleClient(SqlDb& db, const CheckoutClient& request)
{
    return parties::settleParty(db, parties::Party::Client,
                                {request.pickedId, request.typedName, request.mayAddClient,
                                 request.emptyName == EmptyName::KeepPicked, request.newClientBalance});
}

} // namespace clients
