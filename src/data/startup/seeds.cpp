/*
 * Writes the first rows of a data file and loads the count of money decimals from it. The seeds
 * for the box, the settings and the switches go the same way: look for the row, return if it is
 * there, check that the tables read are whole, then insert. The settings seed also brings in the
 * unit names, within its own transaction. getNOP writes nothing to the file but needs the settings
 * row, so on a new file it has to come after ss.
 */
#include "data/startup/seeds.h"

#include "base/pos.h"
#include "data/sqldb.h"

namespace startup {

const QStringList& seedUnitNames()
{
    static const QStringList names{QStringLiteral("كرتونة"), QStringLiteral("علبة"), QStringLiteral("قطعة")};
    return names;
}

Status total(SqlDb& db)
{
    // The explicit key keeps a second workstation that starts at the same
    // moment from adding a second balance row.
    return db.transaction([&](Tx& tx) {
        if (!tx.db().readData(QStringLiteral("SELECT 1 FROM money LIMIT 1")).value().isEmpty())
            return;
        // A box on a damaged page is not found either: no new box then.
        tx.db().checkTables({QStringLiteral("money")}).value();
        // The WHERE repeats the emptiness test within the insert, so a box under any `total_id`,
        // not just 1, stops it.
        tx.db()
            .execute(QStringLiteral("INSERT OR IGNORE INTO money (total_id, total) "
                                    "SELECT 1, 0.0 WHERE NOT EXISTS (SELECT 1 FROM money)"))
            .value();
    });
}

Result<Rows> _getItems(SqlDb& db)
{
    return db.transaction([&](Tx& tx) -> Result<Rows> {
        // The result is this first read, so a caller that gets no rows knows the units were empty
        // and have just been seeded, with ids 1 to 3 in list order.
        Rows before = tx.db().readData(QStringLiteral("SELECT unitname FROM units")).value();
        if (!before.isEmpty())
            return before;
        const QStringList& names = seedUnitNames();
        for (int i = 0; i < names.size(); ++i) {
            tx.db()
                .execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (?, ?)"), {i + 1, names.at(i)})
                .value();
        }
        return before;
    });
}

Status ss(SqlDb& db, const QString& logoText)
{
    return db.transaction([&](Tx& tx) {
        const Rows settings = tx.db().readData(QStringLiteral("SELECT * FROM iadadat WHERE mas_id=1")).value();
        if (!settings.isEmpty())
            return;
        // `units` is checked here as well, before _getItems, which takes an empty read as its cue
        // to insert.
        tx.db().checkTables({QStringLiteral("iadadat"), QStringLiteral("units")}).value();
        // Units are seeded only together with the settings row: a shop that
        // has its settings and emptied its units keeps them empty.
        _getItems(tx.db()).value();
        // Only a null text becomes NULL; an empty one that is not null is stored as text.
        const QVariant logo = logoText.isNull() ? QVariant() : QVariant(logoText);
        tx.db()
            .execute(QStringLiteral("INSERT INTO iadadat (mas_id, numpart, omla, Storename, omlapart, store_image, "
                                    "signator) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                     {2, QStringLiteral("دينار"), QStringLiteral("BelvoqPOS"), QStringLiteral("سنتيم"), logo, logo})
            .value();
    });
}

Status noti(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        if (!tx.db().readData(QStringLiteral("SELECT 1 FROM notif WHERE id = 1")).value().isEmpty())
            return;
        tx.db().checkTables({QStringLiteral("notif")}).value();
        tx.db()
            .execute(QStringLiteral("INSERT OR IGNORE INTO notif (id, isnotif1, isnotif2, isnotif3) "
                                    "VALUES (1, 0, 0, 0)"))
            .value();
    });
}

Status getNOP(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM iadadat WHERE mas_id=1"));
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return Failure::technical(QStringLiteral("no settings row: decimal places unchanged"));
    // Reached only with a row in hand: both failures return earlier and leave the shared value
    // alone. After ss has seeded a new file, this sets it to 2.
    pos::decimalplaces = int(rows.value().first().integer(QStringLiteral("numpart")));
    return {};
}

} // namespace startup
