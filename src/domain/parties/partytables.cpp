/*
 * Maps each Party to the fixed table and column names that the party queries are built from, one
 * lookup for invoices and one for the party's own row. Both hand out references to function-local
 * statics, built on first use and valid for the rest of the run, so callers may hold them without
 * copying.
 */
#include "domain/parties/partytables.h"

namespace parties {

const InvoiceTables& tablesOf(Party party)
{
    // The names are filled in by position and are all QString, so two swapped entries would still
    // compile and only show up as wrong SQL.
    static const InvoiceTables client{QStringLiteral("fact"),       QStringLiteral("fact_id"),
                                      QStringLiteral("amil_id"),    QStringLiteral("saledprod"),
                                      QStringLiteral("tasdidfact"), QStringLiteral("tasdidfactfromfact"),
                                      QStringLiteral("fromfact_id")};
    static const InvoiceTables supplier{QStringLiteral("factb"),       QStringLiteral("factb_id"),
                                        QStringLiteral("moard_id"),    QStringLiteral("buyprod"),
                                        QStringLiteral("tasdidfactb"), QStringLiteral("tasdidfactbfromfact"),
                                        QStringLiteral("fromfactb_id")};
    // Any value other than Client gets the supplier's tables, here and in partyTableOf.
    return party == Party::Client ? client : supplier;
}

const PartyTable& partyTableOf(Party party)
{
    static const PartyTable client{QStringLiteral("amil"),  QStringLiteral("amil_num"), QStringLiteral("amil_name"),
                                   QStringLiteral("rasif"), QStringLiteral("dmm"),      QStringLiteral("clientNotFound"),
                                   QStringLiteral("client")};
    static const PartyTable supplier{QStringLiteral("resc"),   QStringLiteral("resc_num"), QStringLiteral("resc_name"),
                                     QStringLiteral("rasrec"), QStringLiteral("resdmm"),   QStringLiteral("supplierNotFound"),
                                     QStringLiteral("supplier")};
    return party == Party::Client ? client : supplier;
}

} // namespace parties
