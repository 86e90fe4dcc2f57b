#include "domain/counter/productpages.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

#include <algorithm>

namespace counter {
namespace {

// Pages kept in memory: some four thousand rows.
constexpr int keptPages = 64;

// The index of names finds pieces of three letters or more.
constexpr int indexedLength = 3;

struct Where {
    QString sql;
    QVariantList args;
};

// The conditions of a query, joined with AND. A name matched on the search
// index is one quoted phrase there, read literally; otherwise it is a
// LIKE pattern.
Where whereOf(const ProductQuery& query, bool nameIndex)
{
    Where w;
    w.sql = catalogue::where::sellable;
    if (query.favouritesOnly)
        w.sql += QStringLiteral(" AND isfav = 1");
    if (!query.text.isEmpty()) {
        if (nameIndex) {
            w.sql += QStringLiteral(" AND product_id IN (SELECT rowid FROM products2_search "
                                    "WHERE products2_search MATCH ?)");
            QString phrase = query.text;
            phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
            w.args << QLatin1Char('"') + phrase + QLatin1Char('"');
        } else {
            w.sql += QStringLiteral(" AND product_name LIKE ?");
            w.args << QStringLiteral("%") + query.text + QStringLiteral("%");
        }
    }
    switch (query.category.kind()) {
    case Category::Kind::All:
        break;
    case Category::Kind::Named:
        w.sql += QStringLiteral(" AND classname = ?");
        w.args << query.category.name();
        break;
    case Category::Kind::None:
        w.sql += QStringLiteral(" AND (classname IS NULL OR classname = '')");
        break;
    }
    if (query.stock == StockFilter::InStockOrService)
        w.sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;
    return w;
}

Result<int> countOf(SqlDb& db, const ProductQuery& query, bool nameIndex)
{
    const Where w = whereOf(query, nameIndex);
    auto rows = db.readData(QStringLiteral("SELECT count(*) AS n FROM products2 WHERE ") + w.sql, w.args);
    if (!rows)
        return rows.failure();
    return int(rows.value().value(0).integer(QStringLiteral("n")));
}

} // namespace

Category Category::ofEntry(const QVariant& classname)
{
    if (classname.isNull())
        return none();
    const QString name = classname.toString();
    return name == allCategories ? all() : named(name);
}

bool Category::holds(const QVariant& classname) const
{
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::Named:
        return !classname.isNull() && classname.toString() == m_name;
    case Kind::None:
        return classname.isNull() || classname.toString().isEmpty();
    }
    return false;
}

ProductPages::ProductPages()
    : m_pages(std::make_unique<QCache<int, Rows>>(keptPages))
{
}

ProductPages::ProductPages(const ProductPages& other)
    : m_query(other.m_query)
    , m_nameIndex(other.m_nameIndex)
    , m_count(other.m_count)
    , m_pages(std::make_unique<QCache<int, Rows>>(keptPages))
{
    for (int key : other.m_pages->keys())
        m_pages->insert(key, new Rows(*other.m_pages->object(key)));
}

ProductPages& ProductPages::operator=(const ProductPages& other)
{
    if (this != &other) {
        ProductPages copy(other);
        m_query = copy.m_query;
        m_nameIndex = copy.m_nameIndex;
        m_count = copy.m_count;
        m_pages = std::move(copy.m_pages);
    }
    return *this;
}

ProductPages::~ProductPages() = default;

Result<ProductPages> ProductPages::open(SqlDb& db, const ProductQuery& query)
{
    ProductPages pages;
    pages.m_query = query;
    if (query.text.size() >= indexedLength) {
        // A file whose index could not be made is read the slow way.
        auto counted = countOf(db, query, true);
        if (counted) {
            pages.m_nameIndex = true;
            pages.m_count = counted.value();
            return pages;
        }
    }
    auto counted = countOf(db, query, false);
    if (!counted)
        return counted.failure();
    pages.m_count = counted.value();
    return pages;
}

Result<Row> ProductPages::row(SqlDb& db, int index)
{
    if (index < 0 || index >= m_count)
        return Row();
    const int page = index / pageSize;
    if (!m_pages->contains(page)) {
        if (Status loaded = loadPage(db, page); !loaded)
            return loaded.failure();
    }
    const Rows* rows = m_pages->object(page);
    const int at = index % pageSize;
    return at < rows->size() ? rows->at(at) : Row();
}

Status ProductPages::loadPage(SqlDb& db, int page)
{
    const int first = page * pageSize;
    const int size = std::min(pageSize, m_count - first);

    // Where to read from: the start, the end, or the edge of a page read
    // before, whichever leaves the fewest rows to pass over.
    enum class From { Start, End, After, Before };
    From from = From::Start;
    int skip = first;
    qint64 anchor = 0;
    if (const int tail = m_count - (first + size); tail < skip) {
        from = From::End;
        skip = tail;
    }
    for (int key : m_pages->keys()) {
        const Rows* rows = m_pages->object(key);
        if (rows->isEmpty())
            continue;
        if (key < page) {
            const int gap = first - (key * pageSize + int(rows->size()));
            if (gap >= 0 && gap < skip) {
                from = From::After;
                skip = gap;
                anchor = rows->last().integer(QStringLiteral("product_id"));
            }
        } else if (key > page) {
            const int gap = key * pageSize - (first + size);
            if (gap >= 0 && gap < skip) {
                from = From::Before;
                skip = gap;
                anchor = rows->first().integer(QStringLiteral("product_id"));
            }
        }
    }

    Where w = whereOf(m_query, m_nameIndex);
    QString sql = QStringLiteral("SELECT * FROM products2 WHERE ") + w.sql;
    const bool backwards = from == From::End || from == From::Before;
    if (from == From::After) {
        sql += QStringLiteral(" AND product_id > ?");
        w.args << anchor;
    } else if (from == From::Before) {
        sql += QStringLiteral(" AND product_id < ?");
        w.args << anchor;
    }
    sql += backwards ? QStringLiteral(" ORDER BY product_id DESC") : QStringLiteral(" ORDER BY product_id");
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    w.args << size << skip;
    auto rows = db.readData(sql, w.args);
    if (!rows)
        return rows.failure();
    auto* kept = new Rows(std::move(rows.value()));
    if (backwards)
        std::reverse(kept->begin(), kept->end());
    m_pages->insert(page, kept);
    return {};
}

Result<Rows> productRows(SqlDb& db, const ProductQuery& query)
{
    if (query.text.size() >= indexedLength) {
        const Where w = whereOf(query, true);
        auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE ") + w.sql
                                    + QStringLiteral(" ORDER BY product_id"),
                                w.args);
        if (rows)
            return rows;
    }
    const Where w = whereOf(query, false);
    return db.readData(QStringLiteral("SELECT * FROM products2 WHERE ") + w.sql + QStringLiteral(" ORDER BY product_id"),
                       w.args);
}

} // namespace counter
