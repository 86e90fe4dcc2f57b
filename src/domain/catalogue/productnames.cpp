/*
 * Finds products by a part of their name, and looks up taxes by name or id. A name search uses the
 * index for texts of three characters or more and scans products2 for shorter ones, or when the
 * index query fails. Both ways apply the same extra condition, start after the same id and sort by
 * product id, so a caller can go on paging whichever way gave the last page.
 */
#include "domain/catalogue/productnames.h"

#include "data/likepattern.h"
#include "data/sqldb.h"
#include "data/searchindex.h"
#include "domain/settings/taxes.h"

namespace catalogue {
namespace {

QString andWhere(const NameSearch& s)
{
    // The brackets keep an OR in the caller's condition from undoing the conditions before it: `a
    // OR b` becomes `AND (a OR b)`.
    return s.where.isEmpty() ? QString() : QStringLiteral(" AND (") + s.where + QLatin1Char(')');
}

// The index is read first (CROSS JOIN keeps that order), in its id order,
// from the id after the last one given; each hit is then checked.
Result<Rows> searchByIndex(SqlDb& db, const NameSearch& s)
{
    const QString sql = QStringLiteral("SELECT products2.* FROM ") + QLatin1String(startup::productSearchTable)
        + QStringLiteral(" CROSS JOIN products2 ON products2.product_id = products2_search.rowid "
                         "WHERE products2_search MATCH ? AND products2_search.rowid > ?")
        + andWhere(s) + QStringLiteral(" ORDER BY products2_search.rowid LIMIT ?");
    // The text as one quoted phrase: the index reads it literally.
    QString phrase = s.text;
    // A quote inside the phrase has to be doubled, or it would end the phrase early: 3" pipe is
    // sent as "3"" pipe".
    phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QVariantList args{QLatin1Char('"') + phrase + QLatin1Char('"'), s.afterId};
    // The order follows the placeholders: the phrase, the last id, the caller's values, the limit.
    args << s.whereArgs << s.limit;
    return db.readData(sql, args);
}

Result<Rows> searchByScan(SqlDb& db, const NameSearch& s)
{
    QString sql = QStringLiteral("SELECT * FROM products2 WHERE product_id > ?");
    QVariantList args{s.afterId};
    // An empty text adds no name condition, so the scan pages through every product that passes
    // the caller's condition.
    if (!s.text.isEmpty()) {
        sql += QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("product_name"));
        args << likepattern::anywhere(s.text);
    }
    sql += andWhere(s) + QStringLiteral(" ORDER BY product_id LIMIT ?");
    args << s.whereArgs << s.limit;
    return db.readData(sql, args);
}

} // namespace

Result<Rows> productsNamed(SqlDb& db, const NameSearch& search)
{
    if (search.text.size() >= 3) {
        auto found = searchByIndex(db, search);
        // Only a failed index query falls through to the scan, and its failure is dropped. An
        // index answer without rows is a result and is returned.
        if (found)
            return found;
    }
    return searchByScan(db, search);
}

Result<Rows> nameSuggestions(SqlDb& db, const QString& text)
{
    // Without this return, an empty text would suggest the first products of the table, since the
    // scan would have no name to test.
    if (text.isEmpty())
        return Rows();
    NameSearch search;
    search.text = text;
    search.limit = suggestionLimit;
    return productsNamed(db, search);
}

Result<QList<UnitChoice>> sameNameChoices(SqlDb& db, const QString& productName, qint64 exceptId)
{
    auto rows = db.readData(QStringLiteral("SELECT product_id, product_name, price_unit FROM products2 "
                                           "WHERE product_name = ? AND product_id != ? ORDER BY product_id"),
                            {productName, exceptId});
    if (!rows)
        return rows.failure();
    QList<UnitChoice> choices;
    for (const Row& r : rows.value()) {
        // The unit in brackets tells equal names apart, as in "Tea [box]".
        choices.append({r.integer(QStringLiteral("product_id")), r.text(QStringLiteral("product_name"))
                                                                     + QStringLiteral(" [")
                                                                     + r.text(QStringLiteral("price_unit"))
                                                                     + QLatin1Char(']')});
    }
    return choices;
}

Result<QStringList> taxNames(SqlDb& db)
{
    auto names = taxes::existtax(db);
    if (!names)
        return names.failure();
    // An empty stored name would be a blank entry in a list of taxes.
    names.value().removeAll(QString());
    return names;
}

Result<qint64> taxIdByName(SqlDb& db, const QString& name)
{
    auto rows = db.readData(QStringLiteral("SELECT tax_id FROM taxes WHERE taxname = ? LIMIT 1"), {name});
    if (!rows)
        return rows.failure();
    // An unknown name is not a failure: it gives 0, the tax id a new Form starts with.
    return rows.value().isEmpty() ? qint64(0) : rows.value().first().integer(QStringLiteral("tax_id"));
}

Result<QString> taxNameById(SqlDb& db, qint64 taxId)
{
    auto rows = db.readData(QStringLiteral("SELECT taxname FROM taxes WHERE tax_id = ? LIMIT 1"), {taxId});
    if (!rows)
        return rows.failure();
    // An id without a row gives the empty text, not productform::noTaxName, so a caller filling
    // the edit form has to put that name in itself.
    return rows.value().isEmpty() ? QString() : rows.value().first().text(QStringLiteral("taxname"));
}

} // namespace catalogue
