/*
 * Builds the SQL for two sets of objects that follow products2, a full-text index of its names and
 * a change counter, and hands each set to makeOwnObjects. A set lists its table first, then the
 * triggers that write to it, with one more statement that fills or seeds the table. The triggers
 * run inside SQLite as part of the write that fires them, so a product change calls nothing here.
 */
#include "data/searchindex.h"

#include "data/sqldb.h"
#include "data/ownobjects.h"

namespace startup {

const QStringList& productSearchTriggers()
{
    // The index keeps no copy of the names, so an entry is removed by the 'delete' command with
    // the exact old id and name. After an update products2 already holds the new name, hence
    // old.product_name: renaming "Milk" to "Silk" takes out the pieces of "Milk", then adds those
    // of "Silk".
    static const QStringList triggers{
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS products2_search_insert AFTER INSERT ON products2 BEGIN "
                       "INSERT INTO products2_search (rowid, product_name) "
                       "VALUES (new.product_id, new.product_name); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS products2_search_delete AFTER DELETE ON products2 BEGIN "
                       "INSERT INTO products2_search (products2_search, rowid, product_name) "
                       "VALUES ('delete', old.product_id, old.product_name); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS products2_search_rename "
                       "AFTER UPDATE OF product_id, product_name ON products2 BEGIN "
                       "INSERT INTO products2_search (products2_search, rowid, product_name) "
                       "VALUES ('delete', old.product_id, old.product_name); "
                       "INSERT INTO products2_search (rowid, product_name) "
                       "VALUES (new.product_id, new.product_name); END"),
    };
    return triggers;
}

const QString& productSearchTableStatement()
{
    // content_rowid ties each entry to its product_id, so a match's rowid is the product's id.
    static const QString statement = QStringLiteral(
        "CREATE VIRTUAL TABLE IF NOT EXISTS products2_search USING fts5(product_name, "
        "content='products2', content_rowid='product_id', tokenize='trigram')");
    return statement;
}

const QString& productNamesVersionStatement()
{
    static const QString statement = QStringLiteral("CREATE TABLE IF NOT EXISTS products2_names_version "
                                                    "(id INTEGER PRIMARY KEY, version INTEGER NOT NULL)");
    return statement;
}

const QStringList& productNamesTriggers()
{
    // Runs once per changed row: an insert of three products adds 3. Without the row of id 1 it
    // changes nothing and raises no error.
    static const QString moved =
        QStringLiteral("BEGIN UPDATE products2_names_version SET version = version + 1 WHERE id = 1; END");
    static const QStringList triggers{
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS products2_names_insert AFTER INSERT ON products2 ") + moved,
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS products2_names_delete AFTER DELETE ON products2 ") + moved,
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS products2_names_update "
                       "AFTER UPDATE OF product_id, product_name, state, visibl ON products2 ")
            + moved,
    };
    return triggers;
}

const OwnObjects& productSearchObjects()
{
    // Read again whole from the products when made again.
    static const OwnObjects objects{QString::fromLatin1(productSearchTable),
                                    QStringList{productSearchTableStatement()} + productSearchTriggers(),
                                    QStringLiteral("INSERT INTO products2_search (products2_search) VALUES ('rebuild')"),
                                    false};
    return objects;
}

// OR IGNORE keeps the number of a counter already there. The remainder is taken before abs, which
// fails on the lowest 64-bit integer: -1000000000005 gives -5, then 5.
const OwnObjects& productNamesVersionObjects()
{
    // From a number of its own, so that a file made again under the same
    // name does not pass for the one whose names were read, and a counter
    // whose triggers were made again tells every workstation to read the
    // names again.
    static const OwnObjects objects{QString::fromLatin1(productNamesVersionTable),
                                    QStringList{productNamesVersionStatement()} + productNamesTriggers(),
                                    QStringLiteral("INSERT OR IGNORE INTO products2_names_version (id, version) "
                                                   "VALUES (1, abs(random() % 1000000000000))"),
                                    true, true};
    return objects;
}

// products2 must exist by now, since SQLite refuses a trigger on a missing table.
Status createProductSearch(SqlDb& db)
{
    return makeOwnObjects(db, productSearchObjects());
}

// Neither set names the other's table, so the two can be made in either order.
Status createProductNamesVersion(SqlDb& db)
{
    return makeOwnObjects(db, productNamesVersionObjects());
}

} // namespace startup
