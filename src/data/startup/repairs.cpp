#include "data/startup/repairs.h"

#include "base/money.h"
#include "data/schema.h"
#include "data/sqldb.h"

#include <QList>
#include <QPair>

#include <algorithm>
#include <cmath>

namespace startup {
namespace {

struct ColumnDef {
    const char* name;
    const char* definition;
};

// Appends the columns `table` lacks, in the given order, inside the caller's
// unit of work. Names and definitions are constants of this file.
void appendMissing(SqlDb& db, const QString& table, std::initializer_list<ColumnDef> columns)
{
    const QStringList present = db.columnsOf(table).value();
    for (const ColumnDef& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        if (present.contains(name))
            continue;
        db.execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + name
                   + QLatin1Char(' ') + QString::fromLatin1(c.definition))
            .value();
    }
}

Status appendColumns(SqlDb& db, const QString& table, std::initializer_list<ColumnDef> columns)
{
    return db.transaction([&](Tx& tx) { appendMissing(tx.db(), table, columns); });
}

Status makeTable(SqlDb& db, const QString& table)
{
    const QString definition = schema::tableDefinitionIfNotExists(table);
    if (definition.isEmpty())
        return Failure::technical(QStringLiteral("no definition for table ") + table);
    return db.execute(definition);
}

// Arabic-Indic digits U+0660 .. U+0669 and their Western digits, as the
// bound pairs of the nested replace() below.
const QVariantList& digitPairs()
{
    static const QVariantList pairs = [] {
        QVariantList p;
        for (int d = 0; d < 10; ++d)
            p << QString(QChar(0x0660 + d)) << QString(QChar(u'0' + d));
        return p;
    }();
    return pairs;
}

QString westernDigitsOf(const QString& column)
{
    QString expr = column;
    for (int d = 0; d < 10; ++d)
        expr = QStringLiteral("replace(") + expr + QStringLiteral(", ?, ?)");
    return expr;
}

// Adds `checktime` to `table` and, in the same unit, normalises the time
// text of every row not yet marked, in one statement.
void addTimeCheck(SqlDb& db, const QString& table)
{
    db.checkTables({table}).value();
    db.execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN checktime INTEGER NOT NULL DEFAULT 0"))
        .value();
    db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET time = ") + westernDigitsOf(QStringLiteral("time"))
                   + QStringLiteral(", checktime = 1 WHERE checktime = 0"),
               digitPairs())
        .value();
}

// How far, in units of the last place, stored noise lies from the value of
// 3 decimals that a sum of such values should have given. The unit is that
// of the value, or of 1 for a value below 1: 0.1 + 0.2 - 0.3 leaves
// 5.551115123125783e-17, one unit of 0.3 away from 0.
constexpr double noiseUlps = 8;

// Whether `stored` is only noise away from `clean`.
bool onlyNoise(double stored, double clean)
{
    const double scale = std::max(std::abs(stored), 1.0);
    const double ulp = std::nextafter(scale, HUGE_VAL) - scale;
    return stored != clean && std::abs(stored - clean) <= noiseUlps * ulp;
}

} // namespace

Status addColumnIfNotExists(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        appendMissing(tx.db(), QStringLiteral("products2"),
                      {{"visibl", "BOOLEAN NOT NULL DEFAULT 0"},
                       {"isfav", "BOOLEAN NOT NULL DEFAULT 0"},
                       {"wsf", "TEXT"}});
        appendMissing(tx.db(), QStringLiteral("iadadat"),
                      {{"ison21", "INTEGER NOT NULL DEFAULT 0"},
                       {"ison32", "INTEGER NOT NULL DEFAULT 0"},
                       {"ison33", "INTEGER NOT NULL DEFAULT 0"},
                       {"ison34", "INTEGER NOT NULL DEFAULT 0"},
                       {"ison35", "INTEGER NOT NULL DEFAULT 0"}});
    });
}

Status addColumnIfNotExists2(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("iadadat"),
                         {{"ison24", "INTEGER NOT NULL DEFAULT 0"}, {"ison26", "INTEGER NOT NULL DEFAULT 0"}});
}

Status addColumnIfNotExists3(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("addtomagaza"), {{"state", "INTEGER NOT NULL DEFAULT 0"}});
}

Status faaaf(SqlDb& db)
{
    Status first;
    for (const char* table : {"tasdidfactfromfact", "tasdidfactbfromfact", "cfyiftitah"}) {
        Status made = makeTable(db, QString::fromLatin1(table));
        if (!made && first)
            first = made;
    }
    return first;
}

Status addColusertofacts(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("fact"), {{"userid", "INTEGER NOT NULL DEFAULT 0"}});
}

Status addtable(SqlDb& db)
{
    return makeTable(db, QStringLiteral("latamilprix"));
}

Status checktime(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        // Both lists are read before any change.
        const QStringList purchases = tx.db().columnsOf(QStringLiteral("factb")).value();
        const QStringList sales = tx.db().columnsOf(QStringLiteral("fact")).value();
        if (!purchases.contains(QStringLiteral("checktime")))
            addTimeCheck(tx.db(), QStringLiteral("factb"));
        if (!sales.contains(QStringLiteral("returner")))
            tx.db().execute(QStringLiteral("ALTER TABLE fact ADD COLUMN returner REAL NOT NULL DEFAULT 0")).value();
        if (!sales.contains(QStringLiteral("checktime")))
            addTimeCheck(tx.db(), QStringLiteral("fact"));
    });
}

Status addReturnRefundMode(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("freturn"), {{"refundmode", "INTEGER"}});
}

Status addReturnCreditBack(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("freturn"), {{"creditback", "REAL"}});
}

Status addReturnLineKind(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("retprod"), {{"linekind", "INTEGER"}});
}

Status addPurchaseReturnRefundMode(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("fbreturn"), {{"refundmode", "INTEGER"}});
}

Status addPurchaseLeftOnAccount(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("factb"), {{"leftonaccount", "REAL"}});
}

Status addJournalTimesMark(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("iadadat"), {{"journaltimes", "INTEGER NOT NULL DEFAULT 0"}});
}

Status addMoneyNoiseMark(SqlDb& db)
{
    return appendColumns(db, QStringLiteral("iadadat"), {{"moneyplaces", "INTEGER"}});
}

Status checkbar(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        // One statement whatever the number of orphans: no bound value per id.
        static const QString orphans = QStringLiteral(
            "FROM Barcode WHERE product_id IS NOT NULL"
            " AND NOT EXISTS (SELECT 1 FROM products2 p WHERE p.product_id = Barcode.product_id)"
            " AND NOT EXISTS (SELECT 1 FROM deletedprod d WHERE d.product_id = Barcode.product_id)");
        const Rows found = tx.db().readData(QStringLiteral("SELECT EXISTS (SELECT 1 ") + orphans + QStringLiteral(") AS n")).value();
        if (found.value(0).integer(QStringLiteral("n")) == 0)
            return;
        // A product on a damaged page is not found either: the barcodes go
        // only when the tables read were found whole.
        tx.db().checkTables({QStringLiteral("products2"), QStringLiteral("deletedprod"), QStringLiteral("Barcode")}).value();
        tx.db().deleteData(QStringLiteral("DELETE ") + orphans).value();
    });
}

Status cleanStockNoise(SqlDb& db)
{
    struct Stock {
        qint64 id = 0;
        double quantity = 0;
    };
    return db.transaction([&](Tx& tx) {
        // Only stocks that are not their own 3-decimal cut are read.
        const QList<Stock> unclean =
            tx.db()
                .readInto<Stock>(QStringLiteral("SELECT product_id, product_quantity FROM products2 "
                                                "WHERE typeof(product_quantity) = 'real' "
                                                "AND product_quantity <> cut3(product_quantity)"),
                                 {}, [](const sqliteraw::Cells& c) { return Stock{c.integer(0), c.real(1)}; })
                .value();
        // A stock read from a damaged page is not written back.
        if (!unclean.isEmpty())
            tx.db().checkTables({QStringLiteral("products2")}).value();
        for (const Stock& s : unclean) {
            const double clean = money::cutTowardZero(money::quantityPlaces, s.quantity);
            if (!onlyNoise(s.quantity, clean))
                continue;
            tx.db()
                .updateData(QStringLiteral("UPDATE products2 SET product_quantity = ? "
                                           "WHERE product_id = ? AND product_quantity = ?"),
                            {clean, s.id, s.quantity})
                .value();
        }
    });
}

Status cleanMoneyNoise(SqlDb& db)
{
    static const struct {
        const char* table;
        const char* column;
    } money[] = {
        {"amil", "rasif"}, {"resc", "rasrec"}, {"fact", "rest"},   {"fact", "paye"},
        {"factb", "rest"}, {"factb", "paye"},  {"money", "total"},
    };
    return db.transaction([&](Tx& tx) {
        const Rows settings =
            tx.db()
                .readData(QStringLiteral("SELECT numpart, moneyplaces FROM iadadat WHERE mas_id = 1"))
                .value();
        if (settings.isEmpty() || settings.first().isNull(QStringLiteral("numpart")))
            return;
        const int places = std::clamp(int(settings.first().integer(QStringLiteral("numpart"))), 0, 15);
        if (!settings.first().isNull(QStringLiteral("moneyplaces"))
            && settings.first().integer(QStringLiteral("moneyplaces")) == places)
            return;
        QStringList tables;
        for (const auto& m : money) {
            if (!tables.contains(QString::fromLatin1(m.table)))
                tables << QString::fromLatin1(m.table);
        }
        // Each value is written from what is read of it.
        tx.db().checkTables(tables).value();
        const double units = std::pow(10.0, places);
        for (const auto& m : money) {
            // Only the values that are not a whole count of the last decimal
            // are looked at closely: a plain product and a cast read a
            // year's invoices quickly, where a rounding per row would not.
            tx.db()
                .updateData(QStringLiteral("UPDATE %1 SET %2 = at_places(%2, ?) "
                                           "WHERE %2 * ? <> CAST(%2 * ? AS INTEGER) AND %2 <> at_places(%2, ?)")
                                .arg(QString::fromLatin1(m.table), QString::fromLatin1(m.column)),
                            {places, units, units, places})
                .value();
        }
        tx.db()
            .updateData(QStringLiteral("UPDATE iadadat SET moneyplaces = ? WHERE mas_id = 1"), {places})
            .value();
    });
}

} // namespace startup
