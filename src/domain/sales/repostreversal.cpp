#include "domain/sales/repostreversal.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/sales/salecodes.h"

#include <algorithm>

namespace sales {

Result<double> takeBackSurplus(SqlDb& db, qint64 factId, qint64 clientId, double surplus, int places)
{
    return db.transaction([&](Tx& tx) -> Result<double> {
        SqlDb& d = tx.db();
        double remaining = surplus;
        const Rows links = d.readData(QStringLiteral("SELECT id, fact_id, amount FROM tasdidfactfromfact "
                                                     "WHERE fromfact_id = ? ORDER BY id"),
                                      {factId})
                               .value();
        double passedOn = 0;
        for (const Row& link : links) {
            const double amount = money::safeDouble(link.value(QStringLiteral("amount")), 0);
            const qint64 paidId = link.integer(QStringLiteral("fact_id"));
            // An invoice this surplus paid may since have been posted again
            // in cash: what reached it then counted as paid, and the part
            // beyond its total and the change handed back went on as its own
            // surplus (to the client's balance or other invoices). Taking
            // the amount back from it lowers that surplus, so the same part
            // comes back from the balance.
            // One returned since keeps the link (its return refunded what
            // paid it): the client had the amount back then, so all of it
            // comes back from the balance.
            const Rows paid =
                d.readData(QStringLiteral("SELECT rest, returner, state FROM fact WHERE fact_id = ?"), {paidId}).value();
            if (!paid.isEmpty()) {
                const Row& p = paid.first();
                const double rest = money::safeDouble(p.value(QStringLiteral("rest")), 0);
                const double change = std::max(0.0, money::safeDouble(p.value(QStringLiteral("returner")), 0));
                if (p.integer(QStringLiteral("state")) != codes::live)
                    passedOn += amount;
                else if (rest < 0)
                    passedOn += std::clamp(-rest - change, 0.0, amount);
            }
            d.updateData(QStringLiteral("UPDATE fact SET paye = ")
                             + sqlfunctions::atShopPlaces(QStringLiteral("paye - ?")) + QStringLiteral(", rest = ")
                             + sqlfunctions::atShopPlaces(QStringLiteral("rest + ?"))
                             + QStringLiteral(" WHERE fact_id = ?"),
                         {amount, amount, paidId})
                .value();
            remaining = money::roundHalfAwayFromZero(places, remaining - amount);
            d.deleteData(QStringLiteral("DELETE FROM tasdidfactfromfact WHERE id = ?"),
                         {link.integer(QStringLiteral("id"))})
                .value();
        }
        remaining = money::roundHalfAwayFromZero(places, std::max(0.0, remaining) + passedOn);
        if (!(remaining > 0))
            return 0.0;
        d.updateData(QStringLiteral("UPDATE amil SET rasif = ")
                         + sqlfunctions::atShopPlaces(QStringLiteral("COALESCE(rasif, 0) - ?"))
                         + QStringLiteral(" WHERE amil_num = ?"),
                     {remaining, clientId})
            .value();
        return remaining;
    });
}

Status checkfacts(SqlDb& db, qint64 factId, int places)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        const Rows header = d.readData(QStringLiteral("SELECT rest, fact_type, amil_id, returner FROM fact "
                                                      "WHERE fact_id = ? AND state = 0"),
                                       {factId})
                                .value();
        if (header.isEmpty())
            return;
        const Row& h = header.first();
        const double rest = money::safeDouble(h.value(QStringLiteral("rest")), 0);
        if (rest < 0) {
            const double change = money::safeDouble(h.value(QStringLiteral("returner")), 0);
            takeBackSurplus(d, factId, h.integer(QStringLiteral("amil_id")),
                            money::roundHalfAwayFromZero(places, -rest - change), places)
                .value();
        }

        const qint64 type = h.integer(QStringLiteral("fact_type"));
        if (type != 5 && type != 4)
            return;
        cashbox::removeSource(d, cashbox::Kind::Fact, factId).value();
    });
}

} // namespace sales
