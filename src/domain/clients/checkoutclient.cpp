/*
 * Hands the checkout's client to the settlement shared by all parties, turning the empty-field
 * rule into a yes or no.
 */
#include "domain/clients/checkoutclient.h"

namespace clients {

Result<SettledClient> settleClient(SqlDb& db, const CheckoutClient& request)
{
    return parties::settleParty(db, parties::Party::Client,
                                {request.pickedId, request.typedName, request.mayAddClient,
                                 request.emptyName == EmptyName::KeepPicked, request.newClientBalance});
}

} // namespace clients
