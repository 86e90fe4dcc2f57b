/*
 * Translates between the rows of the cash journal and the money they stand for. A reader goes from
 * text to kind, from kind to direction and from direction to a signed amount; movementSql states
 * the same rule in SQL, so a change to one must be made in the other. A writer asks storedType for
 * the number to store. netOf and removeSource work on the rows of one source record and go by
 * `type` alone.
 */
#include "domain/cashbox/journal.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"

#include <array>
#include <utility>

namespace cashbox {
namespace {

// Both typeName and kindOf search this table, so a new kind needs an entry here and a larger array
// size. Unknown has no entry, which is why its text is empty.
constexpr std::array<std::pair<Kind, const char*>, 14> names{{
    {Kind::Frombox, "frombox"},
    {Kind::Masrof, "masrof"},
    {Kind::Fact, "fact"},
    {Kind::CancelFact, "cancelfact"},
    {Kind::Refact, "refact"},
    {Kind::Rerefact, "rerefact"},
    {Kind::Sandam, "sandam"},
    {Kind::CancelSandam, "cancelsandam"},
    {Kind::Factb, "factb"},
    {Kind::CancelFactb, "cancelfactb"},
    {Kind::Refactb, "refactb"},
    {Kind::Sandmo, "sandmo"},
    {Kind::CancelSandmo, "cancelsandmo"},
    {Kind::Cfy, "cfy"},
}};

// The kinds whose direction is fixed, whatever `type` holds.
bool alwaysOut(Kind kind)
{
    return kind == Kind::Refact || kind == Kind::Factb || kind == Kind::Masrof;
}

bool alwaysIn(Kind kind)
{
    return kind == Kind::Rerefact || kind == Kind::Refactb;
}

// Gives for example 'refact', 'factb'. The names are plain lowercase words from the table above,
// so they need no escaping.
QString quotedList(std::initializer_list<Kind> kinds)
{
    QStringList quoted;
    for (Kind k : kinds)
        quoted << QLatin1Char('\'') + typeName(k) + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

// Shared by the sum and the delete, so that the rows removed are the rows counted. Binds the
// kind's text first, then the record's id.
const QString journalOfSource = QStringLiteral("FROM editboxmoney WHERE typename = ? AND tablee_id = ?");

} // namespace

QString typeName(Kind kind)
{
    for (const auto& [k, name] : names) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

Kind kindOf(const QString& typeName)
{
    for (const auto& [k, name] : names) {
        if (typeName == QLatin1String(name))
            return k;
    }
    return Kind::Unknown;
}

Direction direction(Kind kind, qint64 type, double amount)
{
    // The fixed kinds come before the tests on `type`: a "refactb" row stores 2 and would
    // otherwise be read as money going out.
    if (alwaysOut(kind))
        return Direction::Out;
    if (alwaysIn(kind))
        return Direction::In;
    if (kind == Kind::Cfy)
        return amount >= 0 ? Direction::In : Direction::Out;
    if (type == typeIn)
        return Direction::In;
    if (type == typeOut)
        return Direction::Out;
    return Direction::None;
}

Direction direction(const Row& row)
{
    return direction(kindOf(row.text(QStringLiteral("typename"))), row.integer(QStringLiteral("type")),
                     money::safeDouble(row.value(QStringLiteral("amount")), 0));
}

double movement(Kind kind, qint64 type, double amount)
{
    // Returned before the switch because the sign is already in the amount: -20 has direction Out,
    // and negating it would add 20.
    if (kind == Kind::Cfy)
        return amount;
    switch (direction(kind, type, amount)) {
    case Direction::In:
        return amount;
    case Direction::Out:
        return -amount;
    case Direction::None:
        break;
    }
    return 0.0;
}

double movement(const Row& row)
{
    return movement(kindOf(row.text(QStringLiteral("typename"))), row.integer(QStringLiteral("type")),
                    money::safeDouble(row.value(QStringLiteral("amount")), 0));
}

QString movementSql(const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // The branches stand in the order of direction(), since the first match wins. The last two
    // arg() calls must keep their order: each fills the lowest marker left, %5 and then %6.
    return QStringLiteral("(CASE WHEN %1typename IN (%2) THEN -%1amount "
                          "WHEN %1typename IN (%3) THEN %1amount "
                          "WHEN %1typename = '%4' THEN %1amount "
                          "WHEN %1type = %5 THEN %1amount "
                          "WHEN %1type = %6 THEN -%1amount ELSE 0 END)")
        .arg(p, quotedList({Kind::Refact, Kind::Factb, Kind::Masrof}), quotedList({Kind::Rerefact, Kind::Refactb}),
             typeName(Kind::Cfy))
        .arg(typeIn)
        .arg(typeOut);
}

int storedType(Kind kind, Direction dir)
{
    if (dir == Direction::None || kind == Kind::Cfy || kind == Kind::Unknown)
        return -1;
    if (alwaysOut(kind) && dir != Direction::Out)
        return -1;
    if (alwaysIn(kind) && dir != Direction::In)
        return -1;
    // These exceptions must come before the general rule: "refactb" in gives 2, "refact" out gives
    // 0, while "fact" in gives 1.
    if (kind == Kind::Refact || kind == Kind::Rerefact)
        return 0;
    if (kind == Kind::Refactb)
        return typeOut;
    return dir == Direction::In ? typeIn : typeOut;
}

Result<SourceNet> netOf(SqlDb& db, Kind kind, qint64 tableeId)
{
    // TOTAL gives 0 where SUM would give NULL for no rows. Sale rows of 100 in and 20 out give net
    // 80 and 2 rows; a row of another type adds nothing to the net but still counts in `n`.
    auto rows = db.readData(QStringLiteral("SELECT COUNT(*) AS n, "
                                           "TOTAL(CASE type WHEN %1 THEN amount WHEN %2 THEN -amount END) AS net ")
                                    .arg(typeIn)
                                    .arg(typeOut)
                                + journalOfSource,
                            {typeName(kind), tableeId});
    if (!rows)
        return rows.failure();
    const Row r = rows.value().value(0);
    return SourceNet{r.real(QStringLiteral("net")), int(r.integer(QStringLiteral("n")))};
}

Result<SourceNet> removeSource(SqlDb& db, Kind kind, qint64 tableeId)
{
    return db.transaction([&](Tx& tx) -> Result<SourceNet> {
        SqlDb& d = tx.db();
        const SourceNet found = netOf(d, kind, tableeId).value();
        // Tests the rows, not the net: rows that cancel out have net 0 and must still be deleted.
        if (found.rows == 0)
            return found;
        d.deleteData(QStringLiteral("DELETE ") + journalOfSource, {typeName(kind), tableeId}).value();
        // A sale's net of 80 moves the balance by -80, a purchase's net of -50 by +50. The net was
        // read before the delete, after which it would be 0.
        udatemonybox(d, -found.net).value();
        return found;
    });
}

} // namespace cashbox
