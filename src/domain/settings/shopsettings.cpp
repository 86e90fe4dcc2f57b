/*
 * Maps the shop-wide settings between two database rows and one struct. Loading fetches both rows
 * before it fills anything, so a caller gets a complete object or a failure. Saving builds one
 * UPDATE from the fixed text columns plus the switch list and runs it with the alert update in a
 * single transaction. The switch list drives both directions, so a column added there is read and,
 * unless marked otherwise, written.
 */
#include "domain/settings/shopsettings.h"

#include "data/sqldb.h"

#include <QStringList>

namespace settings {
namespace {

// Keeps a null column apart from an empty text: null becomes none, an empty text stays a text.
std::optional<QString> optionalText(const Row& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// The reverse of optionalText: none becomes an empty QVariant, so a column that was null when
// loaded does not turn into an empty text on save.
QVariant bound(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

const QList<SwitchColumn>& switchColumns()
{
    // The names are joined straight into the UPDATE text, so each must be a real column of
    // iadadat. The order here is also the order in which save appends its placeholders.
    static const QList<SwitchColumn> columns = {
        {QStringLiteral("ison"), 0},    {QStringLiteral("ison2"), 0},         {QStringLiteral("ison3"), 1},
        {QStringLiteral("ison4"), 0},   {QStringLiteral("ison5"), 1},         {QStringLiteral("ison6"), 0},
        {QStringLiteral("ison7"), 0},   {QStringLiteral("ison8"), 0},         {QStringLiteral("ison9"), 0},
        {QStringLiteral("ison11"), 1},  {QStringLiteral("ison12"), 1},        {QStringLiteral("ison13"), 0},
        {QStringLiteral("ison14"), 1},  {QStringLiteral("ison15"), 1},        {QStringLiteral("ison16"), 0},
        {QStringLiteral("ison17"), 1},  {QStringLiteral("ison18"), 0},        {QStringLiteral("ison19"), 0},
        {QStringLiteral("ison20"), 0},  {QStringLiteral("ison21"), 0, false}, {QStringLiteral("ison24"), 0},
        {QStringLiteral("ison32"), 0},  {QStringLiteral("ison33"), 0},        {QStringLiteral("ison35"), 0},
        {QStringLiteral("ison34"), 0},  {QStringLiteral("ison26"), 0},
    };
    return columns;
}

const QStringList& alertColumns()
{
    static const QStringList columns = {QStringLiteral("isnotif1"), QStringLiteral("isnotif2"),
                                        QStringLiteral("isnotif3")};
    return columns;
}

arabicwords::Unit ShopSettings::currencyUnit() const
{
    return {omla};
}

arabicwords::Unit ShopSettings::currencySubunit() const
{
    // A shop without a subunit name gives a unit with an empty name.
    return {omlapart.value_or(QString())};
}

Result<ShopSettings> load(SqlDb& db)
{
    auto shop = db.readData(QStringLiteral("SELECT * FROM iadadat WHERE mas_id = 1"));
    if (!shop)
        return shop.failure();
    // An empty result is not a database error, so it needs its own check; first() below requires
    // at least one row.
    if (shop.value().isEmpty())
        return Failure::ofKey(QStringLiteral("settingsMissing"), QStringLiteral("iadadat has no row 1"));
    auto alerts = db.readData(QStringLiteral("SELECT isnotif1, isnotif2, isnotif3 FROM notif WHERE id = 1"));
    if (!alerts)
        return alerts.failure();
    if (alerts.value().isEmpty())
        return Failure::ofKey(QStringLiteral("settingsMissing"), QStringLiteral("notif has no row 1"));

    const Row& r = shop.value().first();
    ShopSettings s;
    s.blad = optionalText(r, QStringLiteral("blad"));
    s.omla = r.text(QStringLiteral("omla"));
    s.omlapart = optionalText(r, QStringLiteral("omlapart"));
    s.numpart = int(r.integer(QStringLiteral("numpart")));
    s.Storename = optionalText(r, QStringLiteral("Storename"));
    s.address = optionalText(r, QStringLiteral("address"));
    s.phone = optionalText(r, QStringLiteral("phone"));
    s.nd = optionalText(r, QStringLiteral("nd"));
    s.nst = optionalText(r, QStringLiteral("nst"));
    s.nai = optionalText(r, QStringLiteral("nai"));
    s.ntihsa = optionalText(r, QStringLiteral("ntihsa"));
    s.store_image = optionalText(r, QStringLiteral("store_image"));
    s.signator = optionalText(r, QStringLiteral("signator"));
    s.sizelogo = optionalText(r, QStringLiteral("sizelogo"));
    for (const SwitchColumn& c : switchColumns()) {
        // A column the row lacks gets no entry in the map, and isOn then reads it as 0, which is
        // off.
        if (r.contains(c.column))
            s.switches.insert(c.column, r.integer(c.column));
    }

    const Row& a = alerts.value().first();
    // Only 1 counts as on; a stored 2 would read as off.
    s.isnotif1 = a.integer(QStringLiteral("isnotif1")) == 1;
    s.isnotif2 = a.integer(QStringLiteral("isnotif2")) == 1;
    s.isnotif3 = a.integer(QStringLiteral("isnotif3")) == 1;
    return s;
}

Status save(SqlDb& db, const ShopSettings& s)
{
    // The placeholders are positional: these 14 assignments and the 14 values in args must stay in
    // the same order. A field added to one list needs its partner at the same place in the other.
    QStringList assignments = {
        QStringLiteral("Storename = ?"), QStringLiteral("blad = ?"),        QStringLiteral("omla = ?"),
        QStringLiteral("omlapart = ?"),  QStringLiteral("numpart = ?"),     QStringLiteral("address = ?"),
        QStringLiteral("phone = ?"),     QStringLiteral("nd = ?"),          QStringLiteral("nst = ?"),
        QStringLiteral("nai = ?"),       QStringLiteral("ntihsa = ?"),      QStringLiteral("store_image = ?"),
        QStringLiteral("signator = ?"),  QStringLiteral("sizelogo = ?"),
    };
    QVariantList args = {bound(s.Storename), bound(s.blad),     s.omla,           bound(s.omlapart),
                         s.numpart,          bound(s.address),  bound(s.phone),   bound(s.nd),
                         bound(s.nst),       bound(s.nai),      bound(s.ntihsa),  bound(s.store_image),
                         bound(s.signator),  bound(s.sizelogo)};
    for (const SwitchColumn& c : switchColumns()) {
        // Skipping before either append keeps names and values paired. With 25 of the 26 switch
        // columns saved, the statement ends up with 14 + 25 = 39 placeholders.
        if (!c.saved)
            continue;
        assignments << c.column + QStringLiteral(" = ?");
        // Writes the on/off reading and not the raw number, so a switch loaded as 5 is off and
        // goes back as 0.
        args << (s.isOn(c.column) ? 1 : 0);
    }
    const QString update =
        QStringLiteral("UPDATE iadadat SET ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE mas_id = 1");

    return db.transaction([&](Tx& tx) -> Status {
        // The count of updated rows doubles as the test that the row exists. SQLite counts matched
        // rows even when their values do not change, so saving the same settings twice still gives
        // 1.
        if (tx.db().updateData(update, args).value() != 1)
            return Failure::ofKey(QStringLiteral("settingsMissing"), QStringLiteral("iadadat has no row 1"));
        const int alerts = tx.db()
                               .updateData(QStringLiteral("UPDATE notif SET isnotif1 = ?, isnotif2 = ?, isnotif3 = ? "
                                                          "WHERE id = 1"),
                                           {s.isnotif1 ? 1 : 0, s.isnotif2 ? 1 : 0, s.isnotif3 ? 1 : 0})
                               .value();
        // By now iadadat has already been updated inside the transaction, so this failure has to
        // leave through the lambda's result for that update to be undone as well.
        if (alerts != 1)
            return Failure::ofKey(QStringLiteral("settingsMissing"), QStringLiteral("notif has no row 1"));
        return {};
    });
}

} // namespace settings
