/*
 * Keeps two things in step with `products2` through triggers: a full-text index of the product
 * names, and a counter that moves when a product's id, name, state or visibility is written. The
 * statement functions only hand out SQL text; the two create functions run it, each in one
 * transaction. From then on SQLite itself does the upkeep, within whatever statement changes a
 * product. The index is filled from the products when a part of it was missing, while the counter
 * only needs its single row.
 */
#include "data/startup/searchindex.h"

#include "data/sqldb.h"

namespace startup {

const QStringList& productSearchTriggers()
{
    // The index keeps no copy of the names, so an entry is removed by the special 'delete' row,
    // which must carry the id and name exactly as they were indexed. Hence the old values come
    // first in the rename trigger, then the new ones. An update that sets neither column leaves
    // the index alone.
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
    // The trigram tokenizer finds text inside a name, but a search term needs at least three
    // characters to match through it.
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
    // The trigger body runs once per row: an update of `state` on 3 products moves the version by
    // 3. Readers can rely on a changed number, not on steps of one.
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

Status createProductSearch(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        // The index and its three triggers; when any is missing (a new file, or a
        // products table made again) the index is read again from the products.
        const qint64 present = d.readData(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE name IN "
                                                         "('products2_search', 'products2_search_insert', "
                                                         "'products2_search_delete', 'products2_search_rename')"))
                                   .value()
                                   .value(0)
                                   .integer(QStringLiteral("n"));
        // Dropping `products2` drops its triggers but not the index, so the count falls to 1 and
        // everything below runs. The names are listed one by one because FTS5 makes tables of its
        // own, such as `products2_search_data`, that a prefix would count too. A trigger added to
        // the list above must also enter this query and this number.
        if (present == 4)
            return;
        d.execute(productSearchTableStatement()).value();
        for (const QString& trigger : productSearchTriggers())
            d.execute(trigger).value();
        // 'rebuild' discards what the index holds and reads `products2` afresh, so changes made
        // while a trigger was missing are picked up.
        d.execute(QStringLiteral("INSERT INTO products2_search (products2_search) VALUES ('rebuild')")).value();
    });
}

Status createProductNamesVersion(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        // The row must exist for the triggers to have any effect, as their UPDATE touches only id
        // 1. OR IGNORE keeps the number of an earlier start. The remainder is taken before abs(),
        // which fails on the smallest 64-bit integer; the result lies between 0 and 999999999999.
        d.execute(productNamesVersionStatement()).value();
        // From a number of its own, so that a file made again under the same
        // name does not pass for the one whose names were read.
        d.execute(QStringLiteral("INSERT OR IGNORE INTO products2_names_version (id, version) "
                                 "VALUES (1, abs(random() % 1000000000000))"))
            .value();
        for (const QString& trigger : productNamesTriggers())
            d.execute(trigger).value();
    });
}

} // namespace startup
